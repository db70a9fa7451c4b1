// Morvath's defeat: the victory, his death sequence on the map once the battle has closed, and the
// ending opening over it.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "game/Ending.h"
#include "game/Morvath.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"

using gametest::BattleTest;
using tovrina::TovG;

namespace {

using MorvathDeathTest = BattleTest;

}  // namespace

// Wins the fight by setting its state directly, then counts the steps from the closing of the
// battle until an Ending becomes the substate.
TEST_F(MorvathDeathTest, TheEndingOpensAboutEightAndAHalfSecondsAfterTheBattleCloses) {
    visit(2, 6);
    ASSERT_NE(gs->morvath, nullptr);
    fight(13, 2);
    ASSERT_TRUE(toMenu());
    // No blow is played out: with the enemy's health at 0 and the turn at RESOLUTION, emptying the
    // stack moves the battle on to VICTORY, so clearStack has to come last.
    battle->enemyHealth = 0;
    battle->turn = Battle::RESOLUTION;
    battle->buttons->set_visible(false);
    battle->cursor->set_visible(false);
    battle->clearStack();
    ASSERT_EQ(battle->turn, Battle::VICTORY);
    step();
    EXPECT_EQ(message(), "Rudo has killed Morvath! (HP and MP restored.)");
    const auto& morvath = *gs->morvath;
    EXPECT_FALSE(gs->controllable);
    EXPECT_EQ(gs->player->x, morvath.x);
    EXPECT_EQ(gs->player->y, morvath.y + 32) << "two tiles below him";
    EXPECT_EQ(morvath.place, 1);

    ASSERT_TRUE(pressThrough([&] { return !gs->subState; }, 300));
    int openedAt = 0;
    // Steps are counted from 1, so 0 can mean not opened yet. The limit of 12 * 60 = 720 steps
    // makes a missing ending fail instead of hanging.
    for (int i = 1; i <= 12 * 60 && !openedAt; ++i) {
        step();
        if (std::dynamic_pointer_cast<Ending>(gs->subState)) openedAt = i;
        if (i == 60) {
            auto& camera = *TovG::camera;
            // Centred on him, within the follow's dead zone.
            EXPECT_NEAR(camera.scroll->get_x() + camera.width / 2.0, morvath.x + 8, 16);
            EXPECT_NEAR(camera.scroll->get_y() + camera.height / 2.0, morvath.y + 8, 16);
        }
    }
    ASSERT_GT(openedAt, 0);
    // 504 to 516 steps pass.
    EXPECT_NEAR(openedAt / 60.0, 8.5, 0.1);
    EXPECT_EQ(gs->morvath->place, 3);
    EXPECT_FALSE(gs->controllable);
}
