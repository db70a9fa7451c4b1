/*
 * Checks what a level is worth, both when a game is built at that level and when it is reached by
 * climbing. Each test makes a GameState from a list of level, experience and two item numbers,
 * lets Progression fill in the rest and compares the fields. The climbing test takes the built
 * state as its reference, so it relies on the table test for the absolute numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Equipment.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "support/ShellGame.h"

namespace {

struct ProgressionTest : testsupport::ShellGame {};

struct Level {
    int level, maxHp, maxMp, str, def, mAtk, accuracy, expCap;
    std::vector<int> spells;
};

}  // namespace

// The statistics and spells of every level, built from the base values.
TEST_F(ProgressionTest, TheTableOfLevelsAndSpells) {
    // From row to row the first five statistics grow by 2.5 and expCap by 1.8, with the fraction
    // dropped before the next step: 125 HP gives 312, and 312 gives 780, not 781; 32 experience
    // gives 57.
    const Level table[] = {
        {1, 20, 4, 5, 4, 2, 8, 18, {}},
        {2, 50, 10, 12, 10, 5, 8, 32, {9, 1}},
        {3, 125, 25, 30, 25, 12, 8, 57, {9, 1, 11, 3}},
        {4, 312, 62, 75, 62, 30, 8, 102, {9, 1, 11, 3, 12, 5, 10}},
        {5, 780, 155, 187, 155, 75, 8, 183, {9, 1, 11, 3, 12, 5, 10, 7, 2, 4}},
        {6, 1950, 387, 467, 387, 187, 9, 329, {9, 1, 11, 3, 12, 5, 10, 7, 2, 4, 6, 8}},
    };
    for (const Level& row : table) {
        GameState gs(0, 0, std::vector<int>{row.level, 7, 1, 2});
        gs.spells = {99};  // rebuilt from nothing
        Progression::build(gs);
        EXPECT_EQ(gs.maxHp, row.maxHp) << row.level;
        EXPECT_EQ(gs.maxMp, row.maxMp) << row.level;
        EXPECT_EQ(gs.str, row.str) << row.level;
        EXPECT_EQ(gs.def, row.def) << row.level;
        EXPECT_EQ(gs.mAtk, row.mAtk) << row.level;
        EXPECT_EQ(gs.accuracy, row.accuracy) << row.level;
        EXPECT_EQ(Progression::expCapOf(row.level), row.expCap) << row.level;
        EXPECT_EQ(gs.expCap, row.expCap) << row.level;
        EXPECT_EQ(gs.spells, row.spells) << row.level;
        EXPECT_EQ(gs.exp, 7) << row.level;
        EXPECT_EQ(gs.hp, row.maxHp) << row.level;
        EXPECT_EQ(gs.mp, row.maxMp) << row.level;
    }
}

TEST_F(ProgressionTest, ALevelGainedInBattleEqualsTheLevelBuilt) {
    GameState climbed(0, 0, std::vector<int>{1, 0, 1, 2});
    Progression::build(climbed);
    // One state climbs through all the levels, so an error at one level would carry into the next
    // comparisons.
    for (int level = 2; level <= 6; ++level) {
        Progression::levelUp(climbed);
        GameState built(0, 0, std::vector<int>{level, 0, 1, 2});
        Progression::build(built);
        EXPECT_EQ(climbed.level, level);
        EXPECT_EQ(climbed.maxHp, built.maxHp) << level;
        EXPECT_EQ(climbed.expCap, built.expCap) << level;
        EXPECT_EQ(climbed.accuracy, built.accuracy) << level;
        EXPECT_EQ(climbed.spells, built.spells) << level;
    }
}

// HP and MP are filled to the maxima with the items' modifiers.
TEST_F(ProgressionTest, EquipmentRaisesTheMaxima) {
    GameState gs(0, 0, std::vector<int>{4, 0, 13, 14});  // Lapis Membrane (MP +15), Blade of Legends (HP +15)
    Progression::build(gs);
    // The items leave the stored maximum alone: 312 stays, while hp is filled to 312 + 15 = 327
    // and mp to 62 + 15 = 77.
    EXPECT_EQ(gs.maxHp, 312);
    EXPECT_EQ(gs.hp, 327);
    EXPECT_EQ(gs.mp, 77);
    EXPECT_EQ(Progression::effectiveMaxHp(gs), 327);
    EXPECT_EQ(Progression::effectiveMaxMp(gs), 77);
}
