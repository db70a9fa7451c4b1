// Flash, fade and shake, stepped by the game loop (60 steps a second, one drawing pass per frame).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "support/SpriteScene.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/util/TovAxes.h"

using platform::display::Graphics;
using tovrina::TovG;

namespace {

class Effects : public testsupport::SpriteScene {
protected:
    // The overlays drawn after the background fill in the last pass: (rgb, alpha) of each.
    std::vector<std::pair<uint32_t, double>> overlays() const {
        std::vector<std::pair<uint32_t, double>> out;
        const Graphics& g = camera()->canvas->graphics;
        for (size_t i = 1; i < g.commandCount(); ++i)
            if (g.commands()[i].kind == Graphics::Kind::Rect)
                out.emplace_back(g.commands()[i].rgb, g.commands()[i].alpha);
        return out;
    }
    double restX() const { return camera()->x * 2 + camera()->_flashOffset->get_x(); }
};

}  // namespace

TEST_F(Effects, FadeOutCompletesAfterThirtyStepsAndStays) {
    int calls = 0;
    camera()->fade(static_cast<int32_t>(0xFF000000u), 0.5, false, [&] { ++calls; });
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(camera()->_fxFadeCompleted);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(camera()->_fxFadeAlpha, 1);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pixel(240, 256), 0xFF000000u);
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0].second, 1);

    camera()->fade(static_cast<int32_t>(0xFF000000u), 0.5, true);  // a finished fade does not block
    EXPECT_DOUBLE_EQ(camera()->_fxFadeAlpha, 0.999999);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(camera()->_fxFadeCompleted);
    EXPECT_EQ(camera()->_fxFadeAlpha, 0);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(Effects, FlashEndsOnceAndIsNotRestartedUnlessForced) {
    int calls = 0;
    camera()->flash(static_cast<int32_t>(0xFFFF0000u), 0, [&] { ++calls; });
    EXPECT_DOUBLE_EQ(camera()->_fxFlashDuration, 0.000001);
    frame();  // the step ends it before the drawing pass
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(overlays().empty());
    frame();
    EXPECT_EQ(calls, 1);

    camera()->flash(static_cast<int32_t>(0x00FF0000u), 1);  // alpha byte 0 draws as 255
    camera()->flash(static_cast<int32_t>(0xFF00FF00u), 1);  // running: ignored
    EXPECT_EQ(camera()->_fxFlashColor, 0x00FF0000);
    camera()->flash(static_cast<int32_t>(0x800000FFu), 1, nullptr, true);
    EXPECT_EQ(camera()->_fxFlashColor, static_cast<int32_t>(0x800000FFu));
    camera()->drawFX();
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0].first, 0x0000FFu);
    EXPECT_DOUBLE_EQ(overlays()[0].second, 128 / 255.0);

    camera()->fade(static_cast<int32_t>(0xFF000000u), 1);
    camera()->fade(static_cast<int32_t>(0xFFFFFFFFu), 1);  // running: ignored
    EXPECT_EQ(camera()->_fxFadeColor, static_cast<int32_t>(0xFF000000u));
}

TEST_F(Effects, ShakeStaysWithinItsBoundsAndAxis) {
    camera()->shake(0.05, 0.5, nullptr, true, tovrina::util::TovAxes::X);
    for (int i = 0; i < 10; ++i) {
        frame();
        double dx = camera()->flashSprite->get_x() - restX();
        EXPECT_LE(std::fabs(dx), 24);
        EXPECT_EQ(camera()->flashSprite->get_y(), 256);  // only horizontally
    }
    camera()->shake();  // accepted while shaking: force is on by default
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(camera()->flashSprite->get_x(), restX());
    EXPECT_EQ(camera()->_fxShakeOffset->get_x(), 0);
}

TEST_F(Effects, ShakeOffsetIsAddedOncePerPassAndStopFXLeavesTheViewAtRest) {
    camera()->shake(0.05, 10);
    frame();
    double shaken = camera()->flashSprite->get_x();
    ASSERT_NE(shaken, restX());
    // Drawing again with no step in between keeps the same offset on top of the resting place.
    TovG::cameras->unlock();
    TovG::cameras->unlock();
    EXPECT_EQ(camera()->flashSprite->get_x(), shaken);

    camera()->stopFX();
    EXPECT_EQ(camera()->flashSprite->get_x(), restX());
    TovG::cameras->unlock();
    EXPECT_EQ(camera()->flashSprite->get_x(), restX());
}

TEST_F(Effects, StopFXEndsARunningFade) {
    int calls = 0;
    camera()->fade(static_cast<int32_t>(0xFF000000u), 1, false, [&] { ++calls; });
    for (int i = 0; i < 10; ++i) frame();
    camera()->stopFX();
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(camera()->_fxFadeAlpha, 0);  // does not start again from 0
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(calls, 0);
    camera()->fade(static_cast<int32_t>(0xFF000000u), 1);  // and a new one may begin
    EXPECT_FALSE(camera()->_fxFadeCompleted);
}
