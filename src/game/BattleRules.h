#pragma once
#include <string>

#include "game/BattleOutcome.h"

class BattleSides;

// What the actions on a battle's stack do: the hero's and the enemy's attacks and spells, the hero's
// Defend and Flee, the poison and blindness ticks at the start of a turn, and a victory's rewards.
// Each rule changes the sides (health, MP, statuses, the stack) and returns what is to be seen and
// heard; hits and misses come from rolls of TovG.random.int(1, 10) against an accuracy bounded to
// 1 .. 10.
class BattleRules {
public:
    static constexpr int DODGE = 11;
    static constexpr int SHIELD = 12;
    static constexpr int BLIND_TURNS = 5;
    static constexpr int POISON_TURNS = 4;
    static constexpr const char* HURT_SOUND = "assets/sounds/hurt.ogg";
    static constexpr const char* FLEE_SOUND = "assets/sounds/flee.ogg";

    static int heroAccuracy(const BattleSides& sides);
    static int enemyAccuracy(const BattleSides& sides);
    // One roll of 1 to 10: true when the accuracy reaches it.
    static bool hits(int accuracy);
    // The MP a spell costs (its negated Add MP).
    static int cost(int spell);

    // Resolves one action of the stack: "Attack", "Defend", "Flee" or "Spell-" + id, by the hero or
    // the enemy. Anything else does nothing.
    static BattleOutcome resolve(BattleSides& sides, bool byHero, const std::string& action);
    static BattleOutcome heroAttack(BattleSides& sides);
    static BattleOutcome enemyAttack(BattleSides& sides);
    // Half the HP again, up to the maximum; it shows nothing, so the next entry follows at once.
    static BattleOutcome defend(BattleSides& sides);
    static BattleOutcome flee(BattleSides& sides);
    static BattleOutcome heroSpell(BattleSides& sides, int id);
    static BattleOutcome enemySpell(BattleSides& sides, int id);
    // Blindness, then poison, hero before enemy; each may change health or accuracy at once and puts
    // its messages on the stack.
    static BattleOutcome statusTicks(BattleSides& sides);
    // Experience, at most one level, HP and MP restored, and the victory message.
    static BattleOutcome victoryRewards(BattleSides& sides);
};
