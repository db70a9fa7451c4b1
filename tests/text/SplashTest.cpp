// The splash screen, run headless from a game object made without the skip: its pieces at their
// times, the name's colours, the sound, the fade, and the initial state with the settings restored.
#include "TextFixture.h"

#include <algorithm>
#include <memory>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "runtime/ClassRegistry.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovState.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/TovSplash.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using platform::backend::headless::HeadlessBackend;
using tovrina::TovG;
using tovrina::system::TovSplash;
using namespace texttest;

namespace {

class AfterSplash : public tovrina::TovState {};

struct SplashTest : ::testing::Test {
    HeadlessBackend* hb = nullptr;
    int started = 0;
    double stepped = 0;  // seconds of every step since the splash was created
    void SetUp() override {
        registerEmbeddedFonts();
        tovrina::TovG::initStatics();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
        const auto* cls = runtime::ClassRegistry::add<AfterSplash, tovrina::TovState>("texttest.AfterSplash");
        hb = HeadlessBackend::install();
        platform::Lib::create(
            [cls] {
                platform::Lib::current()->addChild(std::make_shared<tovrina::TovGame>(240, 256, cls, 1, 60, 60, false));
            },
            480, 512, 60.0, 0, 156, "splash");
        TovG::signals->gameStarted.add([this] { ++started; });
        TovG::signals->postUpdate.add([this] { stepped += TovG::elapsed; });
    }
    void TearDown() override {
        platform::Lib::shutdown();
        TovG::destroyStatics();
        TovSplash::nextState = nullptr;
        platform::assets::Assets::reset();
        platform::text::FontRegistry::reset();
    }
    static std::shared_ptr<TovSplash> splash() { return std::dynamic_pointer_cast<TovSplash>(TovG::game->_state); }
};

}  // namespace

TEST_F(SplashTest, PiecesAtTheirTimesThenTheInitialStateWithTheSettingsRestored) {
    auto s = splash();
    ASSERT_TRUE(s);
    EXPECT_EQ(TovSplash::nextState, runtime::ClassRegistry::resolveClass("texttest.AfterSplash"));
    EXPECT_FALSE(TovG::fixedTimestep);
    EXPECT_FALSE(TovG::autoPause);
    EXPECT_FALSE(TovG::keys->enabled);
    EXPECT_EQ(static_cast<uint32_t>(TovG::cameras->get_bgColor()), 0xFF000000u);
    // Placed for a 480x512 stage at the game's scale 1: the logo's centre and the name's box.
    EXPECT_EQ(s->_sprite->get_x(), 240);
    EXPECT_EQ(s->_sprite->get_y(), 236);
    EXPECT_EQ(s->_text->get_width(), 480);
    EXPECT_EQ(s->_text->get_x(), 0);
    EXPECT_EQ(s->_text->get_y(), 316);
    EXPECT_EQ(s->_text->get_textColor(), 0xFFFFFFu);
    auto* stage = platform::Lib::current()->get_stage();
    EXPECT_EQ(stage->getChildIndex(s->_text), stage->getChildIndex(s->_sprite) + 1);
    // The splash sound plays.
    bool playing = false;
    TovG::sound->list->forEach([&](const auto& snd) { playing = playing || (snd && snd->get_playing()); });
    EXPECT_TRUE(playing);

    const double times[] = {0.041, 0.184, 0.334, 0.495, 0.636};
    const uint32_t colours[] = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    // A point inside each piece, around the logo's centre (240, 236).
    const int probe[][2] = {
        {240, 236}, {240 - 45, 236 - 45}, {240 + 45, 236 - 45}, {240 - 45, 236 + 45}, {240 + 45, 236 + 45}};
    const double& elapsed = stepped;
    int steps = 0;
    while (s->_curPart < 5 && steps < 100) {
        const int before = s->_curPart;
        hb->step();
        ++steps;
        if (s->_curPart == before) continue;
        // A piece appears at its time, as the timers see it: never before, at most a few steps after
        // (a timer moved in the manager's list by a finished one is advanced one step later).
        ASSERT_EQ(s->_curPart, before + 1);
        const int k = before;
        EXPECT_GE(elapsed + 1e-9, times[k]) << "piece " << k;
        EXPECT_LT(elapsed, times[k] + 0.05) << "piece " << k;
        if (k < 4) {  // the last piece starts the fade at once
            EXPECT_EQ(hb->pixel(probe[k][0], probe[k][1]), 0xFF000000u | colours[k]) << "piece " << k;
        }
        EXPECT_EQ(s->_text->get_textColor(), colours[k]);
        EXPECT_EQ(s->_text->get_text(), "Tovrina");
    }
    ASSERT_EQ(s->_curPart, 5);
    // The fade: both logo and name fade out; the game starts when the logo's fade ends.
    const double fadeStart = elapsed;
    while (TovG::game->_state == s && steps < 400) {
        hb->step();
        ++steps;
        if (elapsed - fadeStart < 2.9) {
            EXPECT_GT(s->_sprite->get_alpha(), 0);
            EXPECT_EQ(s->_sprite->get_alpha(), s->_text->get_alpha());
        }
    }
    // The switch is asked for when the logo's 3-s fade ends and happens at the next step.
    EXPECT_GE(elapsed + 1e-9, fadeStart + 3.0);
    EXPECT_LT(elapsed, fadeStart + 3.0 + 0.05);
    EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplash>(TovG::game->_state));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(TovG::fixedTimestep);
    EXPECT_TRUE(TovG::autoPause);
    EXPECT_TRUE(TovG::keys->enabled);
    EXPECT_EQ(TovG::cameras->get_bgColor(), s->_cachedBgColor.value);
    EXPECT_EQ(stage->getChildIndex(s->_sprite), -1);
    EXPECT_EQ(stage->getChildIndex(s->_text), -1);
    // A later reset goes straight to the initial state.
    TovG::resetGame();
    hb->step();
    EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplash>(TovG::game->_state));
}

// The name is drawn in the default font, centred below the logo, in the current piece's colour.
TEST_F(SplashTest, TheNameIsDrawnCentredBelowTheLogo) {
    auto s = splash();
    ASSERT_TRUE(s);
    hb->step();
    int x0 = 480, x1 = -1;
    for (int y = 316; y < 316 + 13; ++y)
        for (int x = 0; x < 480; ++x)
            if (hb->pixel(x, y) != 0xFF000000u) {
                EXPECT_EQ(hb->pixel(x, y), 0xFFFFFFFFu);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    ASSERT_GE(x1, 0);
    EXPECT_NEAR((x0 + x1) / 2.0, 240, 3);
}

TEST(SplashSkipped, AGameMadeWithTheSkipNeverShowsIt) {
    struct Skipped : testsupport::HeadlessGame {
        void TestBody() override {}
    } game;
    game.SetUp();
    EXPECT_FALSE(TovSplash::nextState);
    EXPECT_FALSE(std::dynamic_pointer_cast<TovSplash>(TovG::game->_state));
    game.TearDown();
}
