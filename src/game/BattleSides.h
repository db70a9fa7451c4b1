#pragma once
#include <string>
#include <vector>

#include "game/BattleHero.h"

namespace runtime {
class Value;
}

// A status (poison or blindness) of one side: whether it holds, and the ticks it has left.
struct SideStatus {
    bool on = false;
    int turnsLeft = 0;
    bool operator==(const SideStatus&) const = default;
};

// A status of both sides.
struct BattleStatus {
    SideStatus hero;
    SideStatus enemy;
    bool operator==(const BattleStatus&) const = default;
};

// A bonus of each side for the current turn.
struct SideBonus {
    int hero = 0;
    int enemy = 0;
    bool operator==(const SideBonus&) const = default;
};

// What a battle's rules work on: the hero's figures, the enemy read from its row, the statuses and
// bonuses of the turn, the enemy's moves so far and the action stack. The battle screen is built on
// it and plays what the rules decide; the rules never see the screen.
class BattleSides {
public:
    BattleHero heroStats;
    std::vector<std::string> stack;
    int addedDefence = 0;
    bool readyToDodge = false;
    bool readyToShield = false;
    std::string enemyName;
    int enemyID = 1;
    int enemyHealth = 0;
    int enemyMaxHealth = 0;
    int enemyDef = 0;
    int enemyAtk = 0;
    int enemyInt = 0;
    int enemyAccuracy = 0;
    std::vector<int> enemySpells;
    std::vector<int> enemyPattern;
    int addedEnemyDefence = 0;
    BattleStatus poison;
    SideBonus addedAccuracy;
    BattleStatus darkness;  // blindness
    bool closing = false;

    // Meets enemy row `row`: its figures and spells, and its shown name, which gets a name drawn
    // from the names table and " the " in front when the row asks for it.
    void readEnemy(int row);
    // The row of the enemy table fought.
    const runtime::Value& enemyRow() const;
};
