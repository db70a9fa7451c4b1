#pragma once

class GameState;

// The hero's figures that a battle's rules read, taken from the exploration state with both items
// worn. The rules change HP, MP and experience here; the battle writes them back to the state.
struct BattleHero {
    int hp = 0;
    int mp = 0;
    int maxHp = 0;  // with the items' modifiers
    int attack = 0;
    int magicAttack = 0;
    int defence = 0;
    int accuracy = 0;
    int level = 0;
    int exp = 0;
    int expCap = 0;

    static BattleHero of(const GameState& gs);
    // HP, MP and experience back to the state.
    void writeTo(GameState& gs) const;
};
