// The title pages and the menu on the real shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "DiskFull.h"
#include "GameFixture.h"
#include "game/Chest.h"
#include "runtime/Json.h"
#include "tessik/effects/TesShakeSprite.h"
#include "tovrina/util/TovSave.h"

using e2e::GameFixture;
using tessik::effects::TesShakeSprite;

namespace {

struct MenuTest : GameFixture {};

}  // namespace

// Left alone, page 0 stays 3 s, turns in 1 s, page 1 stays 2 s, turns in 1 s: the menu after 7 s.
TEST_F(MenuTest, ThePagesTimeOutAndTheMenuShows) {
    auto menu = state<MenuState>();
    ASSERT_TRUE(menu);
    steps(60 * 3 - 2);
    EXPECT_EQ(menu->place, 0);
    steps(70);
    EXPECT_EQ(menu->place, 1);
    EXPECT_EQ(menu->paper1->animation->frameIndex, 1);
    steps(60 * 3 - 12);
    EXPECT_EQ(menu->place, 1);
    steps(10);
    EXPECT_EQ(menu->place, MenuState::TITLE);
    EXPECT_EQ(menu->paper1->animation->get_name(), "c");
    EXPECT_EQ(menu->paper1->animation->frameIndex, 6);  // the cursor on New Game
    EXPECT_EQ(playing("assets/sounds/blip.ogg"), 1);
    EXPECT_TRUE(musicIs("assets/music/theme.ogg"));
}

// The controls page lists each key with what it does: every description starts at the same x.
TEST_F(MenuTest, TheControlsPageAlignsItsDescriptions) {
    auto menu = state<MenuState>();
    steps(60 * 3 + 70);
    ASSERT_EQ(menu->place, 1);
    auto ink = [&](int x, int y) { return ((pixel(x, y) >> 16) & 0xFF) < 0x60; };  // the dark brown lettering
    std::vector<int> starts;
    for (int row = 0; row < 5; ++row) {
        int start = -1;
        for (int x = 56; x < 120 && start < 0; ++x)  // right of the widest key, "Arrows"
            for (int y = 60 + 14 * row; y < 69 + 14 * row && start < 0; ++y)
                if (ink(x, y)) start = x;
        starts.push_back(start);
    }
    EXPECT_EQ(starts, std::vector<int>(5, starts[0]));
    EXPECT_GT(starts[0], 56);
}

TEST_F(MenuTest, ZCutsEachPageShort) {
    int frames = 0;
    auto menu = state<MenuState>();
    while (menu->paper1->animation->get_name() != "c" && frames < 600) {
        down(Z);
        step();
        up(Z);
        step();
        frames += 2;
    }
    EXPECT_LE(frames, 2 * 60 + 12);  // the two 1-second turns and a few steps
}

TEST_F(MenuTest, TheCursorMovesWithinItsTwoItemsOnly) {
    auto menu = toTitle();
    steps(30);
    tap(UP);  // already on New Game: nothing, no sound
    EXPECT_EQ(menu->selection, 0);
    EXPECT_EQ(playing("assets/sounds/blip.ogg"), 0);
    tap(DOWN);
    EXPECT_EQ(menu->selection, 1);
    EXPECT_EQ(menu->paper1->animation->frameIndex, 7);
    EXPECT_EQ(playing("assets/sounds/blip.ogg"), 1);
    steps(30);
    tap(DOWN);
    EXPECT_EQ(playing("assets/sounds/blip.ogg"), 0);
    tap(UP);
    EXPECT_EQ(menu->selection, 0);
    EXPECT_EQ(menu->paper1->animation->frameIndex, 6);
}

// Without a saved game Load is refused: the title shakes within 2 pixels for half a second and the
// hurt sound plays; the menu stays usable.
TEST_F(MenuTest, LoadWithoutASaveIsRefused) {
    auto menu = toTitle();
    tap(DOWN);
    down(Z);
    step();
    up(Z);
    EXPECT_TRUE(TesShakeSprite::isShaking(menu->paper1));
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 1);
    for (int i = 0; i < 28; ++i) {
        step();
        EXPECT_LE(std::abs(menu->paper1->x), 2);
        EXPECT_LE(std::abs(menu->paper1->y), 2);
    }
    steps(5);
    EXPECT_FALSE(TesShakeSprite::isShaking(menu->paper1));
    EXPECT_EQ(menu->paper1->x, 0);
    EXPECT_EQ(menu->paper1->y, 0);
    EXPECT_EQ(menu->selection, 1);
    tap(UP);
    EXPECT_EQ(menu->selection, 0);
}

// New Game writes the new-game record at once, before the map starts, over any saved game.
TEST_F(MenuTest, NewGameWritesTheNewGameRecord) {
    {
        tovrina::util::TovSave old;
        old.bind("slot");
        old.data.setField("main", runtime::Json::parse("[1, 2, 5, 9, 10, 77, []]"));
        ASSERT_TRUE(old.flush());
    }
    auto menu = toTitle();
    tap(Z);
    EXPECT_EQ(menu->selection, -1);
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 0);
    tovrina::util::TovSave written;
    ASSERT_TRUE(written.bind("slot"));
    EXPECT_TRUE(written.data.field("main").equals(
        runtime::Json::parse("[0, 0, 1, 1, 2, 0, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]")));
    EXPECT_TRUE(written.data.field("session").equals(written.data.field("main").at(6)));
    tap(Z);  // a second Z after the choice does nothing
    int frames = 0;
    auto gs = untilPlaying(&frames);
    ASSERT_TRUE(gs);
    EXPECT_GE(frames, 58);  // after the 1.01-second fade to black
    EXPECT_EQ(gs->mapId, 0);
    EXPECT_EQ(heroX(), 192);  // entrance 0
    EXPECT_EQ(heroY(), 800);
    EXPECT_EQ(gs->level, 1);
    EXPECT_EQ(gs->itemId(0), 1);
    EXPECT_EQ(gs->itemId(1), 2);
    // The theme was faded out and stopped on the way.
    EXPECT_FALSE(musicIs("assets/music/theme.ogg"));
}

// New Game on a disk that takes no more bytes: the old save stays on disk, yet the new game starts
// from the new-game record (the village, level 1, the first items, full chests), and the hurt sound
// tells the player that it was not saved.
TEST_F(MenuTest, ANewGameThatCannotBeWrittenStillStartsANewGameAndSaysSo) {
    {
        tovrina::util::TovSave old;
        old.bind("slot");
        old.data.setField("main", runtime::Json::parse("[1, 2, 5, 9, 10, 77, [[2], [], []]]"));
        old.data.setField("session", runtime::Json::parse("[[2], [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1], []]"));
        ASSERT_TRUE(old.flush());
    }
    auto readFile = [&] {
        std::ifstream in(savePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string kept = readFile();
    toTitle();
    {
        e2e::DiskFull full;
        tap(Z);
    }
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 1);
    EXPECT_EQ(readFile(), kept);
    auto gs = untilPlaying();
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->mapId, 0);
    EXPECT_EQ(heroX(), 192);
    EXPECT_EQ(heroY(), 800);
    EXPECT_EQ(gs->level, 1);
    EXPECT_EQ(gs->exp, 0);
    EXPECT_EQ(gs->itemId(0), 1);
    EXPECT_EQ(gs->itemId(1), 2);
    EXPECT_EQ(gs->chests->member(0)->contents, 4);
}

TEST_F(MenuTest, F4SwitchesFullScreenOnThePagesAndInTheMenu) {
    EXPECT_FALSE(tovrina::TovG::get_fullscreen());
    tap(F4);
    EXPECT_TRUE(tovrina::TovG::get_fullscreen());
    toTitle();
    tap(F4);
    EXPECT_FALSE(tovrina::TovG::get_fullscreen());
}
