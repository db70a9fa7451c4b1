// Walking the grid, walls, keys, encounters, doors and the secret spot, on the real maps.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Battle.h"
#include "game/Equipment.h"
#include "game/Progression.h"
#include "tovrina/TovCamera.h"
#include "tovrina/math/TovPoint.h"

using e2e::GameFixture;
using tovrina::TovG;
using tovrina::TovObject;

namespace {

struct ExplorationTest : GameFixture {};

}  // namespace

// A held arrow moves the hero one pixel a step, one tile in exactly 16 steps, chaining tiles
// without a pause; released, he stops on the next tile with the matching idle frame.
TEST_F(ExplorationTest, HoldingRightMovesSixteenPixelsInSixteenSteps) {
    auto gs = visit(0, 0);
    ASSERT_EQ(heroX(), 192);
    down(RIGHT);
    step();  // the key is read on the grid: the step starts
    EXPECT_TRUE(gs->moving);
    for (int i = 1; i <= 16; ++i) {
        step();
        EXPECT_EQ(heroX(), 192 + i);
        EXPECT_EQ(heroY(), 800);
    }
    steps(16);
    EXPECT_EQ(heroX(), 224);  // the next tile follows at once
    steps(5);
    up(RIGHT);
    steps(20);
    EXPECT_EQ(heroX(), 240);
    EXPECT_FALSE(gs->moving);
    EXPECT_EQ(gs->player->animation->get_name(), "idleRight");
    EXPECT_EQ(gs->direction, TovObject::RIGHT);
}

// A wall: the hero moves one pixel, is pushed back and stays on his tile; the counter does not move.
TEST_F(ExplorationTest, AWallStopsTheHeroOnHisTile) {
    auto gs = visit(0, 0);
    gs->encounterCurrent = 500;
    walk(LEFT, 20);
    EXPECT_EQ(heroX(), 48);  // the trees at the map's edge
    EXPECT_EQ(heroY(), 800);
    EXPECT_EQ(gs->encounterCurrent, 500 - 9);
    down(LEFT);
    for (int i = 0; i < 40; ++i) {
        step();
        EXPECT_GE(heroX(), 47);
        EXPECT_LE(heroX(), 48);
    }
    up(LEFT);
    steps(2);
    EXPECT_EQ(heroX(), 48);
    EXPECT_EQ(gs->encounterCurrent, 500 - 9);
    EXPECT_EQ(gs->player->animation->get_name(), "idleLeft");
}

TEST_F(ExplorationTest, KeyPriorityIsDownLeftRightUp) {
    struct Case {
        std::vector<int> keys;
        int direction;
        const char* walk;
    };
    const Case cases[] = {
        {{UP, RIGHT, LEFT, DOWN}, TovObject::DOWN, "walkDown"},
        {{UP, RIGHT, LEFT}, TovObject::LEFT, "walkLeft"},
        {{UP, RIGHT}, TovObject::RIGHT, "walkRight"},
        {{UP}, TovObject::UP, "walkUp"},
    };
    auto gs = visit(0, 0);
    for (const Case& c : cases) {
        for (int key : c.keys) down(key);
        step();
        EXPECT_EQ(gs->direction, c.direction);
        EXPECT_EQ(gs->player->animation->get_name(), c.walk);
        for (int key : c.keys) up(key);
        steps(17);
        ASSERT_FALSE(gs->moving);
    }
}

// The counter falls by one per tile; the step that brings it to 0 turns the view white in a quarter
// second with the encounter music at 0.3 and opens the battle; a new count is drawn.
TEST_F(ExplorationTest, TheEncounterCounterStartsABattle) {
    auto gs = visit(0, 0, std::nullopt, true);
    EXPECT_GE(gs->encounterCurrent, 12);
    EXPECT_LE(gs->encounterCurrent, 32);
    gs->encounterCurrent = 2;
    walk(RIGHT, 1);
    EXPECT_EQ(gs->encounterCurrent, 1);
    down(RIGHT);
    steps(17);
    EXPECT_EQ(gs->encounterCurrent, 0);
    EXPECT_TRUE(musicIs("assets/music/encounter.ogg"));
    EXPECT_DOUBLE_EQ(TovG::sound->music->get_volume(), 0.3);
    EXPECT_EQ(static_cast<uint32_t>(TovG::camera->_fxFadeColor.value), 0xFFFFFFFFu);
    EXPECT_EQ(heroX(), 224);  // no step starts with the counter at 0
    steps(5);
    EXPECT_EQ(heroX(), 224);
    up(RIGHT);
    for (int i = 0; i < 20 && !gs->subState; ++i) step();
    EXPECT_TRUE(gs->subState);
    EXPECT_GE(gs->encounterCurrent, 12);
    EXPECT_LE(gs->encounterCurrent, 32);
}

TEST_F(ExplorationTest, EncounterRowsFollowTheLevel) {
    const std::pair<int, int> rows[] = {{1, 2}, {2, 4}, {3, 6}, {5, 8}, {6, 10}, {7, 12}};
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(GameState::encounterRows(level), rows[level - 1]) << level;
}

// On the antagonist's map the counter is raised by 2 whenever it reaches 0: no random battle.
TEST_F(ExplorationTest, TheLastMapHasNoRandomBattles) {
    auto gs = visit(2, 0, std::vector<int>{6, 0, 13, 14}, true);
    gs->encounterCurrent = 1;
    walk(UP, 1);
    EXPECT_EQ(gs->encounterCurrent, 2);
    EXPECT_FALSE(gs->subState);
    EXPECT_FALSE(musicIs("assets/music/encounter.ogg"));
}

// A door plays the flee sound, fades to black and starts the target map at its entrance, with the
// statistics carried and HP and MP full.
TEST_F(ExplorationTest, ADoorLeadsToTheTargetEntranceWithTheCarriedStatistics) {
    auto gs = visit(0, 1, std::vector<int>{3, 21, 5, 6});
    ASSERT_EQ(heroX(), 480);
    ASSERT_EQ(heroY(), 64);
    gs->hp = 1;
    down(UP);
    steps(17);
    up(UP);
    EXPECT_TRUE(gs->entering);
    EXPECT_EQ(gs->nextMap, 1);
    EXPECT_EQ(gs->nextEnt, 0);
    EXPECT_EQ(playing("assets/sounds/flee.ogg"), 1);
    steps(59);
    EXPECT_EQ(pixel(120, 128), 0xFF000000u);
    EXPECT_EQ(game(), gs);
    auto next = untilPlaying();
    for (int i = 0; i < 10 && next == gs; ++i) {
        step();
        next = game();
    }
    ASSERT_NE(next, gs);
    EXPECT_EQ(next->mapId, 1);
    EXPECT_EQ(next->player->x, 784);
    EXPECT_EQ(next->player->y, 1504);
    EXPECT_EQ(next->level, 3);
    EXPECT_EQ(next->exp, 21);
    EXPECT_EQ(next->itemId(0), 5);
    EXPECT_EQ(next->itemId(1), 6);
    EXPECT_EQ(next->hp, Progression::effectiveMaxHp(*next));
    EXPECT_EQ(next->mp, Progression::effectiveMaxMp(*next));
    EXPECT_FALSE(next->entering);  // arriving beside the door does not enter it
    steps(70);
    EXPECT_FALSE(next->entering);
}

// Stepping onto a door while the map still fades in: the sound plays once, the hero stops, and the
// door's fade follows as soon as the fade-in is over.
TEST_F(ExplorationTest, ADoorTakenDuringTheFadeInWaitsForIt) {
    TovG::switchState(std::make_shared<GameState>(0, 1));
    auto gs = untilPlaying();
    gs->encounterCurrent = 100;
    down(UP);
    steps(17);
    up(UP);
    EXPECT_TRUE(gs->entering);
    EXPECT_EQ(heroY(), 48);
    EXPECT_EQ(playing("assets/sounds/flee.ogg"), 1);
    EXPECT_TRUE(TovG::camera->_fxFadeIn);  // the map's fade-in still runs
    tap(UP);
    EXPECT_EQ(heroY(), 48);
    steps(60);
    EXPECT_FALSE(TovG::camera->_fxFadeIn);  // the door's fade to black took over
    EXPECT_EQ(playing("assets/sounds/flee.ogg"), 1);
    steps(70);
    EXPECT_NE(game(), gs);
    EXPECT_EQ(game()->mapId, 1);
}

// Standing still on (880, 656) of map 0 for 5 seconds fades the secret music in over 2 seconds.
TEST_F(ExplorationTest, TheSecretSpot) {
    auto gs = visit(0, 0);
    gs->player->setPosition(880, 640);
    step();
    walk(DOWN, 1);
    ASSERT_EQ(heroY(), 656);
    steps(60 * 4);
    EXPECT_FALSE(gs->bgm->get_playing());
    walk(UP, 1);  // leaving the spot starts the wait again
    walk(DOWN, 1);
    steps(60 * 4 + 30);
    EXPECT_FALSE(gs->bgm->get_playing());
    steps(40);
    ASSERT_TRUE(gs->bgm->get_playing());
    EXPECT_EQ(gs->secretTimer, -1);
    EXPECT_EQ(gs->bgm->_sound, platform::assets::Assets::getSound("assets/music/secret.ogg", true));
    EXPECT_FALSE(gs->bgm->looped);
    EXPECT_LT(gs->bgm->get_volume(), 0.3);
    steps(125);
    EXPECT_DOUBLE_EQ(gs->bgm->get_volume(), 0.3);
}

TEST_F(ExplorationTest, F4SwitchesFullScreenDuringPlay) {
    visit(0, 0);
    tap(F4);
    EXPECT_TRUE(tovrina::TovG::get_fullscreen());
    tap(F4);
    EXPECT_FALSE(tovrina::TovG::get_fullscreen());
}

// Facing the antagonist and pressing Z: the boss music at 0.3, a quarter-second fade to white, then
// the battle against enemy row 13.
TEST_F(ExplorationTest, TheAntagonistStartsTheFinalBattle) {
    auto gs = visit(2, 0, std::vector<int>{6, 0, 13, 14});
    ASSERT_TRUE(gs->morvath);
    gs->player->setPosition(768, 192);
    step();
    walk(UP, 1);
    EXPECT_EQ(heroY(), 192);
    tap(Z);
    EXPECT_TRUE(musicIs("assets/music/boss.ogg"));
    EXPECT_DOUBLE_EQ(TovG::sound->music->get_volume(), 0.3);
    EXPECT_EQ(static_cast<uint32_t>(TovG::camera->_fxFadeColor.value), 0xFFFFFFFFu);
    for (int i = 0; i < 20 && !gs->subState; ++i) step();
    auto battle = std::dynamic_pointer_cast<Battle>(gs->subState);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->enemyID, 13);
}
