#pragma once
#include <string>

class Battle;
class GameState;

// What the actions on a battle's stack do: the hero's and the enemy's attacks and spells, the hero's
// Defend and Flee, the poison and blindness ticks at the start of a turn, and a victory's rewards.
// Every outcome is shown as a message of the battle; hits and misses come from rolls of
// TovG.random.int(1, 10) against an accuracy bounded to 1 .. 10.
class BattleRules {
public:
    static constexpr int DODGE = 11;
    static constexpr int SHIELD = 12;
    static constexpr int BLIND_TURNS = 5;
    static constexpr int POISON_TURNS = 4;

    // The hero's figures with both items worn.
    static int attack(const GameState& gs);
    static int magicAttack(const GameState& gs);
    static int defence(const GameState& gs);
    static int heroAccuracy(const Battle& battle);
    static int enemyAccuracy(const Battle& battle);
    // One roll of 1 to 10: true when the accuracy reaches it.
    static bool hits(int accuracy);
    // The MP a spell costs (its negated Add MP).
    static int cost(int spell);

    // Resolves one action of the stack: "Attack", "Defend", "Flee" or "Spell-" + id, by the hero or
    // the enemy. Anything else does nothing.
    static void resolve(Battle& battle, bool byHero, const std::string& action);
    static void heroAttack(Battle& battle);
    static void enemyAttack(Battle& battle);
    static void defend(Battle& battle);
    static void flee(Battle& battle);
    static void heroSpell(Battle& battle, int id);
    static void enemySpell(Battle& battle, int id);
    // Blindness, then poison, hero before enemy; each may change health or accuracy at once and puts
    // its messages on the stack.
    static void statusTicks(Battle& battle);
    // Experience, at most one level, HP and MP restored, and the victory message.
    static void victoryRewards(Battle& battle);
};
