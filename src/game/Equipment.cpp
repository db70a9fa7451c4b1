#include "game/Equipment.h"

#include "game/GameData.h"

Equipment::Equipment(int id) {
    ID = id;
    if (!GameData::isEntry("equipment", id)) return;
    const runtime::Value& row = GameData::row("equipment", id);
    def = GameData::cellInt(row, 1);
    atk = GameData::cellInt(row, 2);
    maxMp = GameData::cellInt(row, 3);
    maxHp = GameData::cellInt(row, 4);
    mAtk = GameData::cellInt(row, 5);
}
