/*
 * Copies the hero's figures out of the game state for a battle and puts three of them back.
 */
#include "game/BattleHero.h"

#include "game/Equipment.h"
#include "game/GameState.h"
#include "game/Progression.h"

namespace {

// Adds up the one field that the member pointer selects; an empty slot counts as nothing, so 3 and
// an empty slot give 3.
int itemSum(const GameState& gs, int Equipment::*field) {
    int sum = 0;
    for (const auto& item : gs.equipment)
        if (item) sum += (*item).*field;
    return sum;
}

}  // namespace

BattleHero BattleHero::of(const GameState& gs) {
    BattleHero hero;
    hero.hp = gs.hp;
    hero.mp = gs.mp;
    hero.maxHp = Progression::effectiveMaxHp(gs);
    hero.attack = gs.str + itemSum(gs, &Equipment::atk);
    hero.magicAttack = gs.mAtk + itemSum(gs, &Equipment::mAtk);
    hero.defence = gs.def + itemSum(gs, &Equipment::def);
    hero.accuracy = gs.accuracy;
    hero.level = gs.level;
    hero.exp = gs.exp;
    hero.expCap = gs.expCap;
    return hero;
}

void BattleHero::writeTo(GameState& gs) const {
    gs.hp = hp;
    gs.mp = mp;
    gs.exp = exp;
}
