// The camera front end over a running game: the list, IDs, display order, the background colour
// across resets, which cameras are updated and drawn, and effects passed to every camera.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.h"
#include "support/SpriteScene.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

using tovrina::TovCamera;
using tovrina::TovG;

namespace {

using CameraFrontEnd = testsupport::SpriteScene;

// A camera that counts its updates and its drawing passes.
struct Counting : TovCamera {
    using TovCamera::TovCamera;
    int updates = 0;
    void update(double elapsed) override {
        ++updates;
        // The base update still runs, so a counted camera behaves in a frame just like a plain
        // one.
        TovCamera::update(elapsed);
    }
};

}  // namespace

TEST_F(CameraFrontEnd, ResetLeavesOneFullScreenCamera) {
    auto& fe = *TovG::cameras;
    ASSERT_EQ(fe.list->size(), 1u);
    EXPECT_EQ(fe.list, TovCamera::defaultCameras);
    // Held as a copy, because camera() gives the new camera after the reset and the old one is
    // needed for the comparison.
    auto first = camera();
    EXPECT_EQ(first->ID, 0);
    EXPECT_EQ(fe.get_bgColor(), static_cast<int>(0xFF000000u));

    // The colour goes in through the front end and is read back from the new camera itself; the
    // small camera added next must be gone after the reset.
    fe.set_bgColor(0xFF123456);
    fe.add(std::make_shared<TovCamera>(0, 0, 100, 100));
    fe.reset();
    ASSERT_EQ(fe.list->size(), 1u);
    EXPECT_NE(camera(), first);
    EXPECT_EQ(camera()->ID, 0);
    EXPECT_EQ(camera()->bgColor, 0xFF123456);  // kept from the camera it replaced
    EXPECT_EQ(camera()->width, 240);
}

// IDs follow the position in the list: the default camera holds 0, so the added ones get 1 and 2,
// and removing the default camera moves them down to 0 and 1.
TEST_F(CameraFrontEnd, AddedCamerasSitBeneathTheInputContainerInOrder) {
    auto& fe = *TovG::cameras;
    auto a = fe.add(std::make_shared<TovCamera>(0, 0, 50, 50));
    auto b = fe.add(std::make_shared<TovCamera>(0, 0, 50, 50));
    EXPECT_EQ(a->ID, 1);
    EXPECT_EQ(b->ID, 2);
    auto* game = TovG::game;
    // A higher child index is drawn later, so from back to front the order is default camera, a,
    // b, input container.
    int ia = game->getChildIndex(a->flashSprite), ib = game->getChildIndex(b->flashSprite);
    EXPECT_LT(game->getChildIndex(camera()->flashSprite), ia);
    EXPECT_LT(ia, ib);
    EXPECT_LT(ib, game->getChildIndex(game->_inputContainer));

    fe.remove(camera());
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(fe.list->size(), 2u);
}

TEST_F(CameraFrontEnd, InvisibleCamerasAreUpdatedInactiveOnesDrawn) {
    auto& fe = *TovG::cameras;
    auto hidden = std::make_shared<Counting>(0, 0, 50, 50);
    fe.add(hidden);
    hidden->set_visible(false);
    // Emptied by hand, so that a command found after the frame can only have come from that frame.
    hidden->canvas->graphics.clear();
    frame();
    EXPECT_EQ(hidden->updates, 1);
    EXPECT_TRUE(hidden->canvas->graphics.empty());  // not locked, so not filled
    EXPECT_FALSE(hidden->flashSprite->get_visible());

    auto idle = std::make_shared<Counting>(0, 0, 50, 50);
    fe.add(idle);
    // Cleared before the camera's first frame, so the count must stay at 0 while the canvas still
    // gets its fill.
    idle->active = false;
    frame();
    EXPECT_EQ(idle->updates, 0);
    EXPECT_FALSE(idle->canvas->graphics.empty());
}

TEST_F(CameraFrontEnd, EffectsReachEveryCamera) {
    auto& fe = *TovG::cameras;
    auto second = fe.add(std::make_shared<TovCamera>(0, 0, 50, 50));
    int done = 0;
    // Fade and shake are called without arguments, which pins the defaults checked in the loop:
    // black, fading out over 1, and a shake of 0.05 for 0.5.
    fe.fade();
    fe.flash(tovrina::util::TovColor::WHITE, 0.1, [&] { ++done; });
    fe.shake();
    for (const auto& cam : *fe.list) {
        EXPECT_EQ(cam->_fxFadeColor, static_cast<int32_t>(0xFF000000u));
        EXPECT_EQ(cam->_fxFadeDuration, 1.0);
        EXPECT_FALSE(cam->_fxFadeIn);
        EXPECT_EQ(cam->_fxShakeIntensity, 0.05);
        EXPECT_EQ(cam->_fxShakeDuration, 0.5);
    }
    // Enough frames to outlast the flash of 0.1. The exact count also shows that a finished flash
    // does not call back again.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(done, 2);  // once per camera
}
