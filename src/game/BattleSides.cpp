#include "game/BattleSides.h"

#include "game/GameData.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

using tovrina::TovG;

void BattleSides::readEnemy(int row) {
    enemyID = row;
    const runtime::Value& data = enemyRow();
    enemyName = GameData::cellText(data, 0);
    enemyHealth = GameData::cellInt(data, 1);
    enemyMaxHealth = enemyHealth;
    enemyAtk = GameData::cellInt(data, 2);
    enemyDef = GameData::cellInt(data, 3);
    enemyInt = GameData::cellInt(data, 4);
    enemyAccuracy = GameData::cellInt(data, 6);
    int count = GameData::cellInt(data, 12);
    for (int i = 0; i < count; ++i) enemySpells.push_back(GameData::cellInt(data, 13 + i));
    if (GameData::cellText(data, 10) == "true") {
        const runtime::Value& names = GameData::member("names");
        int last = static_cast<int>(names.length()) - 1;
        int pick = TovG::random->int_(0, last);
        enemyName = names.at(static_cast<size_t>(pick)).asString() + " the " + enemyName;
    }
}

const runtime::Value& BattleSides::enemyRow() const { return GameData::row("enemies", enemyID); }
