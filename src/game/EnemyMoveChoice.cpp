/*
 * Picks the enemy's next move from its intelligence, its spells and its recent moves. choose sorts
 * the spells with repertoire, draws one number and tries healing, a status spell, the strongest
 * spell and a plain attack in that order, with checkMove holding back repeats. A spell is returned
 * as its id plus DEFEND, so numbers above DEFEND are spells; the pattern is only read here.
 */
#include "game/EnemyMoveChoice.h"

#include <optional>
#include <string>

#include "game/BattleSides.h"
#include "game/GameData.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovRandom.h"

using tovrina::TovG;
using tovrina::math::TovMath;
using Spell = GameData::SpellColumn;

namespace {

bool isSpell(int move) { return move > EnemyMoveChoice::DEFEND; }

// The enemy's spells sorted into the three the choice needs.
struct Repertoire {
    std::optional<int> strongest;  // the most damage (lowest Add Enemy HP); the first spell on a tie
    std::vector<int> statusSpells;
    std::optional<int> heal;  // the last heal that restores at least the enemy's full health
};

Repertoire repertoire(const BattleSides& battle) {
    Repertoire r;
    int strongestDamage = 0;
    for (int id : battle.enemySpells) {
        const runtime::Value& spell = GameData::row("spell", id);
        int damage = GameData::cellInt(spell, Spell::ADD_ENEMY_HP);
        std::string status = GameData::cellText(spell, Spell::STATUS);
        // The first spell is taken whatever its figure, so a list without damaging spells still
        // has a strongest one. The strict comparison keeps the earlier of two equals.
        if (!r.strongest || damage < strongestDamage) {
            r.strongest = id;
            strongestDamage = damage;
        }
        if (status != "na" && status != "heal") r.statusSpells.push_back(id);
        if (status == "heal" && GameData::cellInt(spell, Spell::ADD_HP) >= battle.enemyMaxHealth) r.heal = id;
    }
    return r;
}

}  // namespace

int EnemyMoveChoice::choose(const BattleSides& battle) {
    Repertoire spells = repertoire(battle);
    const std::vector<int>& pattern = battle.enemyPattern;
    // One roll serves all the steps. At intelligence 5, x is 0.5: a roll of 0.2 misses the healing
    // range of 0.125 but falls in the status range of 0.25, and if a recent spell or a status on
    // the hero bars that, it goes on to the next steps.
    double r = TovG::random->float_(0, 1);
    double x = battle.enemyInt * 0.1;
    if (r <= TovMath::bound(x, 0, 0.125) && checkMove(pattern, 3, -1))
        return spells.heal ? *spells.heal + DEFEND : ATTACK;
    if (r <= TovMath::bound(x, 0, 0.25) && checkMove(pattern, 2, -1) && !battle.poison.hero.on &&
        !battle.darkness.hero.on) {
        if (spells.statusSpells.empty()) return DEFEND;
        int last = static_cast<int>(spells.statusSpells.size()) - 1;
        return spells.statusSpells[static_cast<size_t>(TovG::random->int_(0, last))] + DEFEND;
    }
    if (r <= TovMath::bound(x, 0, 0.9) && checkMove(pattern, 1, -1) && spells.strongest)
        return *spells.strongest + DEFEND;
    if (r <= TovMath::bound(1 - x, 0.4, 1)) return checkMove(pattern, 1, ATTACK, true) ? ATTACK : DEFEND;
    return DEFEND;
}

// A move of -1 stands for any spell. Without `exact`, the last `turns` entries must all differ
// from the move: five entries and three turns check positions 4, 3 and 2. With it, one entry is
// checked, `turns` places before the last. Positions before the start are no spell, so a new
// battle passes the spell checks; against other moves they count as 0.
bool EnemyMoveChoice::checkMove(const std::vector<int>& pattern, int turns, int move, bool exact) {
    int n = static_cast<int>(pattern.size());
    auto at = [&](int position) -> std::optional<int> {
        if (position < 0 || position >= n) return std::nullopt;
        return pattern[static_cast<size_t>(position)];
    };
    auto matches = [&](std::optional<int> entry) {
        if (move == -1) return entry && isSpell(*entry);
        return entry.value_or(0) == move;
    };
    if (exact) return !matches(at(n - turns - 1));
    for (int position = n - 1; position >= n - turns; --position)
        if (matches(at(position))) return false;
    return true;
}
