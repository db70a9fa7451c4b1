// The rules' outcomes as a live battle plays them: what shows nothing moves the stack on at once,
// and a victory's rewards reach the hero's statistics, his level included.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Battle.h"
#include "game/BattleRules.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"

using gametest::BattleTest;

namespace {

using BattlePlayTest = BattleTest;

std::string effectShown(const Battle& battle) {
    if (!battle.effect->visible) return "";
    return battle.effect->animation->get_name().value_or("");
}

}  // namespace

// An action that shows nothing: the enemy's heal shows only its animation, whose end moves the stack
// on; a spell that neither harms nor carries a status, or a Defend, shows nothing at all and the
// stack moves on at once, never waiting on nothing.
TEST_F(BattlePlayTest, ActionsThatShowNoMessageStillMoveTheStackOn) {
    visit();
    fight(5);
    ASSERT_TRUE(toMenu());
    battle->turn = Battle::RESOLUTION;
    battle->stack = {"s_after the heal", "e_Spell-9"};
    battle->clearStack();
    EXPECT_EQ(effectShown(*battle), "heal");
    EXPECT_FALSE(messageUp());
    ASSERT_TRUE(until([&] { return messageUp(); }, 120));
    EXPECT_EQ(message(), "after the heal");
    EXPECT_EQ(battle->enemyHealth, battle->enemyMaxHealth);

    battle->stack = {"s_after nothing", "e_Spell-11"};
    battle->clearStack();
    EXPECT_EQ(message(), "after nothing");

    gs->hp = 10;
    battle->stack = {"sP_bonus", "p_Defend"};
    battle->clearStack();
    EXPECT_EQ(message(), "bonus") << "Defend goes on at once";
    EXPECT_EQ(gs->hp, 15);
}

TEST_F(BattlePlayTest, VictoryGivesExperienceAtMostOneLevelAndRestores) {
    struct Case {
        int level, exp;
        int levelAfter, expAfter, maxHpAfter;
        bool gains;
    } cases[] = {{1, 13, 1, 18, 20, true},
                 {1, 14, 2, 1, 50, true},
                 {1, 40, 2, 27, 50, true},
                 {5, 183, 6, 5, 1950, false},
                 {6, 100, 6, 100, 1950, false},
                 // the largest experience a save may hold, and a level far past the last
                 {1, INT_MAX, 2, INT_MAX - 18, 50, true},
                 {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1950, false}};
    for (const auto& c : cases) {
        visit(0, c.level);
        fight(1);  // Wurm gives 5
        gs->exp = c.exp;
        gs->hp = 1;
        gs->mp = 0;
        battle->run(BattleRules::victoryRewards);
        EXPECT_EQ(gs->level, c.levelAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->exp, c.expAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->maxHp, c.maxHpAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->hp, Progression::effectiveMaxHp(*gs));
        EXPECT_EQ(gs->mp, Progression::effectiveMaxMp(*gs));
        const std::string head = "Rudo has killed " + battle->enemyName + "!";
        EXPECT_EQ(message(), c.gains ? head + " Rudo gains 5 experience points!  (HP and MP restored.)"
                                     : head + " (HP and MP restored.)");
        EXPECT_TRUE(battle->clearTheStack);
        if (c.level == 5) {
            EXPECT_EQ(gs->spells, (std::vector<int>{9, 1, 11, 3, 12, 5, 10, 7, 2, 4, 6, 8}));
            EXPECT_EQ(gs->accuracy, 9);
            EXPECT_EQ(gs->expCap, 329);
        }
    }
}
