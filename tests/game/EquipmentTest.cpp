#include <gtest/gtest.h>

#include "game/Equipment.h"
#include "support/ShellGame.h"

namespace {

struct EquipmentTest : testsupport::ShellGame {};

}  // namespace

TEST_F(EquipmentTest, ARowGivesItsFiveModifiers) {
    struct Case {
        int id, def, atk, maxMp, maxHp, mAtk;
    };
    for (const Case& c :
         {Case{1, 0, 0, 0, 0, 0}, Case{5, 6, 2, 0, 0, 0}, Case{13, 56, 8, 15, 0, 5}, Case{14, 8, 70, 0, 15, 0}}) {
        auto e = Equipment::create(c.id);
        EXPECT_EQ(e->ID, c.id);
        EXPECT_EQ(e->def, c.def) << c.id;
        EXPECT_EQ(e->atk, c.atk) << c.id;
        EXPECT_EQ(e->maxMp, c.maxMp) << c.id;
        EXPECT_EQ(e->maxHp, c.maxHp) << c.id;
        EXPECT_EQ(e->mAtk, c.mAtk) << c.id;
    }
    EXPECT_EQ(Equipment().ID, 1);
    EXPECT_NE(Equipment::create(14), Equipment::create(14));
}

// Ids that name no item (the title row, rows past the table, negative ids) keep their id and add
// nothing to the hero.
TEST_F(EquipmentTest, AnIdOutsideTheTableAddsNothing) {
    for (int id : {0, 15, 1000000, -1, -2147483647 - 1}) {
        auto e = Equipment::create(id);
        EXPECT_EQ(e->ID, id);
        EXPECT_EQ(e->def + e->atk + e->maxMp + e->maxHp + e->mAtk, 0) << id;
    }
}
