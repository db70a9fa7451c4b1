/*
 * Copies the five modifier cells of one table row into the record; an id that is no entry returns
 * early and keeps the zero defaults.
 */
#include "game/Equipment.h"

#include "game/GameData.h"

using Column = GameData::EquipmentColumn;

Equipment::Equipment(int id) {
    ID = id;
    if (!GameData::isEntry("equipment", id)) return;
    const runtime::Value& row = GameData::row("equipment", id);
    def = GameData::cellInt(row, Column::DEFENCE);
    atk = GameData::cellInt(row, Column::ATTACK);
    maxMp = GameData::cellInt(row, Column::MP);
    maxHp = GameData::cellInt(row, Column::HP);
    mAtk = GameData::cellInt(row, Column::MAGIC_ATTACK);
}
