#pragma once
#include <memory>

#include "tovrina/TovBasic.h"

// One piece of the hero's equipment: a row of the equipment table, its id kept in `ID`, with the
// five modifiers the hero's statistics add. The item's name and type stay in the table.
class Equipment : public tovrina::TovBasic {
public:
    int def = 0;
    int atk = 0;
    int maxMp = 0;
    int maxHp = 0;
    int mAtk = 0;

    // The record of equipment row `id`. An id that names no item (row 0, the title row, or a row past
    // the table) gives a record with that id and every modifier 0.
    explicit Equipment(int id = 1);
    static std::shared_ptr<Equipment> create(int id = 1) { return std::make_shared<Equipment>(id); }
};
