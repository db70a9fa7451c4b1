// The dark dungeon, and which music plays, and for how long, as the hero goes from map to map.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "tessik/ombrel/Light.h"
#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/system/TovSound.h"

using e2e::GameFixture;

namespace {

struct DarknessAndMusicTest : GameFixture {
    // Through the door of map 1 (below entrance 0) to map 0, or of map 0 (above entrance 1) to map 1.
    std::shared_ptr<GameState> takeDoor(int key) {
        auto from = game();
        down(key);
        steps(17);
        up(key);
        for (int i = 0; i < 200 && game() == from; ++i) step();
        auto to = game();
        if (to) to->encounterCurrent = 100000;
        steps(61);
        return to;
    }
};

}  // namespace

// On map 1 only a disc of 126 pixels around the hero's centre (at most 1.1 times that in its pulse)
// shows the map; everything else is black. Map 0 has no overlay.
TEST_F(DarknessAndMusicTest, TheDarknessOfMapOneLeavesOnlyTheDiscAroundTheHero) {
    auto gs = visit(1, 0);
    ASSERT_TRUE(gs->spotlight);
    EXPECT_EQ(gs->members->back(), gs->spotlight->lights);  // drawn over everything
    auto centre = gs->player->getScreenPosition();
    const double cx = centre->get_x() + 8, cy = centre->get_y() + 8;
    centre->put();
    int outside = 0, outsideBlack = 0, inside = 0, insideLit = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 240; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const uint32_t p = pixel(x, y);
            if (d > 126 * 1.1 / 2 + 1) {
                ++outside;
                outsideBlack += p == 0xFF000000u;
            } else if (d < 126 * 0.9 / 2 - 1) {
                ++inside;
                insideLit += p != 0xFF000000u;
            }
        }
    EXPECT_GT(outside, 30000);
    EXPECT_EQ(outsideBlack, outside);
    EXPECT_GT(insideLit, inside * 9 / 10);

    auto light = visit(0, 0);
    for (const auto& member : *light->members) EXPECT_NE(member, light->spotlight);
    EXPECT_NE(pixel(20, 20), 0xFF000000u);
}

// Map 1's music fades out with the door and ends with the map: going back and forth leaves no
// silent music playing, however many visits.
TEST_F(DarknessAndMusicTest, TheDungeonMusicDoesNotOutliveItsMap) {
    auto village = visit(0, 1);
    ASSERT_TRUE(village);
    const size_t before = voices();  // the title's music, still playing in the engine's music slot
    for (int visitNumber = 0; visitNumber < 3; ++visitNumber) {
        auto dungeon = takeDoor(UP);
        ASSERT_EQ(dungeon->mapId, 1);
        ASSERT_TRUE(dungeon->bgm->get_playing());
        EXPECT_TRUE(dungeon->bgm->looped);
        EXPECT_NEAR(dungeon->bgm->get_volume(), 0.3, 1e-9);
        std::weak_ptr<tovrina::system::TovSound> music = dungeon->bgm;
        dungeon.reset();
        village = takeDoor(DOWN);
        ASSERT_EQ(village->mapId, 0);
        EXPECT_TRUE(music.expired());
        steps(90);  // the door's sound has ended
        EXPECT_EQ(voices(), before) << "visit " << visitNumber;
    }
}

// The secret music plays once to its end, on whatever map the hero has gone to meanwhile.
TEST_F(DarknessAndMusicTest, TheSecretMusicPlaysToItsEndOnTheNextMap) {
    auto gs = visit(0, 0);
    gs->player->setPosition(880, 656);
    steps(60 * 5 + 10);
    ASSERT_TRUE(gs->bgm->get_playing());
    std::weak_ptr<tovrina::system::TovSound> secret = gs->bgm;
    gs.reset();
    auto dungeon = visit(1, 0);
    ASSERT_FALSE(secret.expired());
    EXPECT_TRUE(secret.lock()->get_playing());
    EXPECT_TRUE(secret.lock()->persist);
    steps(60 * 48);
    EXPECT_FALSE(secret.lock()->get_playing());
    EXPECT_FALSE(secret.lock()->persist);  // a recycled sound no longer outlives its state
}
