/*
 * Fills the enemy's side of a battle from its row in the game data. The row number is stored
 * first, because enemyRow looks the row up through it.
 */
#include "game/BattleSides.h"

#include "game/GameData.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

using tovrina::TovG;
using Column = GameData::EnemyColumn;

void BattleSides::readEnemy(int row) {
    enemyID = row;
    const runtime::Value& data = enemyRow();
    enemyName = GameData::cellText(data, Column::NAME);
    enemyHealth = GameData::cellInt(data, Column::HEALTH);
    enemyMaxHealth = enemyHealth;
    enemyAtk = GameData::cellInt(data, Column::ATTACK);
    enemyDef = GameData::cellInt(data, Column::DEFENCE);
    enemyInt = GameData::cellInt(data, Column::INTELLIGENCE);
    enemyAccuracy = GameData::cellInt(data, Column::ACCURACY);
    int count = GameData::cellInt(data, Column::SPELL_COUNT);
    // Spells are appended to the list, so this is meant for a freshly made object. A count of 3
    // reads FIRST_SPELL and the two columns after it.
    for (int i = 0; i < count; ++i) enemySpells.push_back(GameData::cellInt(data, Column::FIRST_SPELL + i));
    if (GameData::cellText(data, Column::USE_NAME) == "true") {
        const runtime::Value& names = GameData::member("names");
        int last = static_cast<int>(names.length()) - 1;
        int pick = TovG::random->int_(0, last);
        // Only the shown name changes: "Bob" drawn for "Slime" gives "Bob the Slime", and the row
        // keeps "Slime".
        enemyName = names.at(static_cast<size_t>(pick)).asString() + " the " + enemyName;
    }
}

const runtime::Value& BattleSides::enemyRow() const { return GameData::row("enemies", enemyID); }
