// The ending's pages over the last map: the victory page, the credits, then the closing page for good.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "game/Ending.h"
#include "game/GameState.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using gametest::BattleTest;
using tovrina::TovG;

namespace {

// Holds the ending between steps, so a test can read the page on view from the frame of its paper
// sprite.
struct EndingTest : BattleTest {
    std::shared_ptr<Ending> ending;
    int page() const { return ending->paper1->animation->frameIndex; }
};

}  // namespace

// The run lasts 30 seconds, twice what the pages need, so the second half shows that the closing
// page stays.
TEST_F(EndingTest, TurnsToTheClosingPageAfterFifteenSecondsWhateverTheKeys) {
    visit(2, 6);
    ending = Ending::make();
    gs->openSubState(ending);
    step();
    EXPECT_EQ(ending->get_bgColor(), static_cast<int>(0xFF000000u)) << "the map is hidden";
    EXPECT_TRUE(musicIs("assets/music/theme.ogg"));
    EXPECT_EQ(page(), 2);

    std::vector<int> turns;  // the seconds at which each new page is on view
    int last = page();
    for (int i = 1; i <= 30 * 60; ++i) {
        // A key goes down every 20 steps and up one step later, Z at 20 and DOWN at 40 in turn, so
        // both are tried on each page.
        if (i % 20 == 0) {
            down(i % 40 ? Z : DOWN);
        } else if (i % 20 == 1) {
            up(i % 40 == 1 ? DOWN : Z);
        }
        step();
        if (page() != last) {
            turns.push_back(i);
            last = page();
        }
    }
    EXPECT_EQ(ending->paper1->scrollFactor->get_x(), 0) << "on screen wherever the camera looks";
    // Counted in steps, 60 to a second: the pages turn at 482 and 903, and no key brings either
    // forward.
    EXPECT_EQ(turns, (std::vector<int>{8 * 60 + 2, 15 * 60 + 3}));
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(ending->place, Ending::LAST_PAGE);
    EXPECT_EQ(ending->paper1->y, 0);
    EXPECT_TRUE(musicIs("assets/music/theme.ogg"));
    EXPECT_DOUBLE_EQ(TovG::sound->music->get_volume(), 0.3);
    EXPECT_EQ(gs->subState, ending);
}
