// Following a target with each dead zone, easing, and the scroll bounds, on a 240x256 camera.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>

#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"

using tovrina::TovCamera;
using tovrina::TovCameraFollowStyle;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::math::TovPoint;

namespace {

// Checks how a camera turns its target's position into a scroll position. The fixture gives each
// test a fresh unit-zoom camera and a 16x16 sprite. A test picks a follow style, moves the sprite,
// steps the camera by hand and reads the scroll. The follow step first works out where the view
// should go, in `_scrollTarget`, and easing and bounds then decide how far `scroll` gets, so some
// tests read the one and some the other.
class Follow : public testsupport::EngineStatics {
protected:
    void SetUp() override {
        EngineStatics::SetUp();
        cam = std::make_shared<TovCamera>(0, 0, 240, 256, 1);
        target = TovSprite::create();
        target->makeGraphic(16, 16);
    }
    void TearDown() override {
        cam->destroy();
        TovG::destroyStatics();
    }
    std::shared_ptr<TovCamera> cam;
    std::shared_ptr<TovSprite> target;
};

}  // namespace

TEST_F(Follow, DeadZonesOfEachStyle) {
    struct Case {
        TovCameraFollowStyle style;
        double x, y, w, h;
    };
    // Boxes are in view pixels. LOCKON is centred across, (240 - 16) / 2 = 112, but sits a quarter
    // of the sprite's height above the middle: (256 - 16) / 2 - 4 = 116. PLATFORMER is raised the
    // same way, by a quarter of its own height. The TOPDOWN boxes are centred on both axes.
    const Case cases[] = {
        {TovCameraFollowStyle::LOCKON, 112, 116, 16, 16},
        {TovCameraFollowStyle::PLATFORMER, 105, (256 - 256.0 / 3) / 2 - 256.0 / 12, 30, 256.0 / 3},
        {TovCameraFollowStyle::TOPDOWN, 88, 96, 64, 64},
        {TovCameraFollowStyle::TOPDOWN_TIGHT, 104, 112, 32, 32},
        {TovCameraFollowStyle::SCREEN_BY_SCREEN, 0, 0, 240, 256},
    };
    for (const Case& c : cases) {
        cam->follow(target, c.style);
        ASSERT_TRUE(cam->deadzone) << tovrina::toString(c.style);
        EXPECT_DOUBLE_EQ(cam->deadzone->x, c.x) << tovrina::toString(c.style);
        EXPECT_DOUBLE_EQ(cam->deadzone->y, c.y) << tovrina::toString(c.style);
        EXPECT_DOUBLE_EQ(cam->deadzone->width, c.w) << tovrina::toString(c.style);
        EXPECT_DOUBLE_EQ(cam->deadzone->height, c.h) << tovrina::toString(c.style);
    }
    cam->follow(target, TovCameraFollowStyle::NO_DEAD_ZONE);
    EXPECT_FALSE(cam->deadzone);
    EXPECT_EQ(tovrina::toString(TovCameraFollowStyle::TOPDOWN_TIGHT), "TovCameraFollowStyle.TOPDOWN_TIGHT");
}

TEST_F(Follow, LockOnKeepsTheTargetInItsBoxFromTheNextStep) {
    cam->follow(target);
    EXPECT_EQ(cam->style, TovCameraFollowStyle::LOCKON);
    EXPECT_EQ(cam->followLerp, 1);
    target->setPosition(500, 300);
    EXPECT_EQ(cam->scroll->get_x(), 0);  // not before the update
    cam->update(1.0 / 60);
    EXPECT_EQ(target->x - cam->scroll->get_x(), 112);
    EXPECT_EQ(target->y - cam->scroll->get_y(), 116);
}

TEST_F(Follow, EasingAndLead) {
    cam->follow(target, TovCameraFollowStyle::LOCKON, 0.1);
    target->setPosition(112 + 100, 116);
    cam->update(0);
    // The target puts the wanted scroll at 212 - 112 = 100, so the steps give 10 and then 10 +
    // (100 - 10) / 10 = 19. They move with an elapsed time of 0, so this easing counts calls, not
    // seconds.
    EXPECT_DOUBLE_EQ(cam->scroll->get_x(), 10);  // a tenth of the way each step
    cam->update(0);
    EXPECT_DOUBLE_EQ(cam->scroll->get_x(), 19);

    EXPECT_EQ(cam->set_followLerp(5), 1);
    EXPECT_EQ(cam->set_followLerp(-1), 0);
    double before = cam->scroll->get_x();
    target->set_x(target->x + 50);
    cam->update(0);
    EXPECT_EQ(cam->scroll->get_x(), before);  // no easing: the view stays
    // The wanted position still moves on, to 262 - 112 = 150, while the scroll is held.
    EXPECT_EQ(cam->_scrollTarget->get_x(), 150);

    cam->follow(target, TovCameraFollowStyle::LOCKON);
    cam->followLead->set(2, 0);
    cam->update(0);  // the first step adds no lead
    double settled = cam->scroll->get_x();
    // Lead is the target's movement since the previous step times `followLead`: 10 * 2 = 20, on
    // top of the 10 the box itself moves.
    target->set_x(target->x + 10);
    cam->update(0);
    EXPECT_EQ(cam->scroll->get_x(), settled + 10 + 20);
}

TEST_F(Follow, NoDeadZoneCentresTheMidpointPlusOffset) {
    cam->follow(target, TovCameraFollowStyle::NO_DEAD_ZONE, 0.1);
    cam->followLead->set(5, 5);
    cam->targetOffset->set(4, -2);
    target->setPosition(300, 400);
    cam->update(0);
    // The sprite's midpoint is 8 pixels in from its corner and half the view is 120 by 128, giving
    // 192 and 278. The view gets there in one step although the easing is 0.1.
    EXPECT_EQ(cam->scroll->get_x(), 308 + 4 - 120);
    EXPECT_EQ(cam->scroll->get_y(), 408 - 2 - 128);
    // Snapping keeps the centred view: there is no dead zone to snap to.
    target->setPosition(0, 0);
    cam->snapToTarget();
    EXPECT_EQ(cam->scroll->get_x(), 8 + 4 - 120);
}

TEST_F(Follow, ScreenByScreen) {
    cam->follow(target, TovCameraFollowStyle::SCREEN_BY_SCREEN);
    struct Case {
        double x;
        double scrollTargetX;
    };
    // The target's left edge decides: at 239 the sprite already overlaps the next screen, yet the
    // view stays until 240.
    for (Case c : {Case{239, 0}, {240, 240}, {-1, -240}}) {
        // Both positions go back to 0 so that no case builds on the page turned by the one before.
        cam->scroll->set(0, 0);
        cam->_scrollTarget->set(0, 0);
        target->setPosition(c.x, 10);
        cam->updateFollow();
        EXPECT_EQ(cam->_scrollTarget->get_x(), c.scrollTargetX) << c.x;
    }
}

TEST_F(Follow, ScrollBounds) {
    cam->setScrollBoundsRect(0, 0, 480, 512, true);
    EXPECT_EQ(TovG::worldBounds->width, 480);
    // The limits apply to the view's edges, so the largest scroll is 480 - 240 = 240 across and
    // 512 - 256 = 256 down.
    for (auto [x, y, ex, ey] :
         {std::tuple{-50.0, -50.0, 0.0, 0.0}, {1000.0, 1000.0, 240.0, 256.0}, {100.0, 30.0, 100.0, 30.0}}) {
        cam->scroll->set(x, y);
        cam->updateScroll();
        EXPECT_EQ(cam->scroll->get_x(), ex);
        EXPECT_EQ(cam->scroll->get_y(), ey);
    }
    cam->setScrollBoundsRect(0, 0, 100, 100);  // narrower than the view: the upper limit wins
    // Setting the bounds clamps at once, with no `updateScroll` call: 100 - 240 = -140 and 100 -
    // 256 = -156.
    EXPECT_EQ(cam->scroll->get_x(), -140);
    EXPECT_EQ(cam->scroll->get_y(), -156);
    cam->setScrollBounds(std::nullopt, std::nullopt, 0, std::nullopt);
    cam->scroll->set(-500, -500);
    cam->updateScroll();
    EXPECT_EQ(cam->scroll->get_x(), -500);
    EXPECT_EQ(cam->scroll->get_y(), 0);
}

TEST_F(Follow, FocusOnReturnsAWeakPoint) {
    auto& pool = TovPoint::get_pool();
    // The pool is shared by the whole program, so it is emptied to make the counts below exact.
    pool.clear();
    cam->focusOn(*TovPoint::weak(120, 128));
    EXPECT_EQ(cam->scroll->get_x(), 0);
    EXPECT_EQ(pool.get_length(), 1);
    TovPoint kept(320, 128);
    cam->focusOn(kept);
    EXPECT_EQ(cam->scroll->get_x(), 200);
    EXPECT_EQ(pool.get_length(), 1);
}

TEST_F(Follow, CopyFromTakesBoundsTargetAndDeadZone) {
    cam->follow(target, TovCameraFollowStyle::TOPDOWN);
    cam->setScrollBounds(0, 480, 0, 512);
    TovCamera other(0, 0, 240, 256, 1);
    other.copyFrom(*cam);
    EXPECT_EQ(other.target, target);
    EXPECT_EQ(other.maxScrollX, 480);
    ASSERT_TRUE(other.deadzone);
    EXPECT_EQ(other.deadzone->width, 64);
    // The target is shared, but the dead zone is a separate object.
    EXPECT_NE(other.deadzone, cam->deadzone);
    other.destroy();
}
