#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovObject.h"
#include "tovrina/group/TovGroup.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/TovPointer.h"
#include "tovrina/input/TovSwipe.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/input/mouse/TovMouseButton.h"
#include "tovrina/input/mouse/_TovMouse/GraphicCursor.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/replay/MouseRecord.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"
#include "tovrina/util/TovSignalListener.h"
#include "runtime/ClassRegistry.h"
#include "tovrina/TovState.h"

using tovrina::TovCamera;
using tovrina::TovG;
using tovrina::TovObject;
using tovrina::input::TovInputStatus;
using tovrina::input::TovPointer;
using tovrina::input::mouse::TovMouse;
using tovrina::input::mouse::TovMouseButton;
using tovrina::math::TovPoint;

namespace {

// The mouse of a running game in a 480x512 window (scale 2, no offset) unless a test resizes it.
struct MouseInGame : testsupport::HeadlessGame {
    TovMouse& mouse() { return *TovG::mouse; }
    // Steps until the game's ticks reach `ticks` exactly (the game's clock counts from its start).
    void stepTo(int ticks) { hb->step(ticks - TovG::game->ticks); }
};

double rounded(double v) { return std::round(v * 100) / 100; }

}  // namespace

TEST_F(MouseInGame, GlobalScreenAndWorldPositionsFollowThePlatform) {
    // A letterboxed game: 600x512 fits 480x512 at scale 2, 60 pixels in.
    hb->resize(600, 512);
    hb->mouseMove(160, 100);
    hb->step();
    EXPECT_EQ(TovG::scaleMode->offset->get_x(), 60);
    EXPECT_EQ(mouse()._globalScreenX, 50);
    EXPECT_EQ(mouse()._globalScreenY, 50);
    EXPECT_EQ(mouse().screenX, 50);
    EXPECT_EQ(mouse().x, 50);
    // The cursor container follows the mouse in the game object's own pixels.
    EXPECT_EQ(TovG::game->_inputContainer->get_x(), 100);

    // Zoom keeps the view's centre; scroll moves the world position only.
    TovG::camera->set_zoom(2);
    hb->mouseMove(60 + 240, 100);
    hb->step();
    EXPECT_EQ(mouse().screenX, 120);  // (1 x 120 + 120) / 2
    TovG::camera->set_zoom(1);
    TovG::camera->scroll->set(10, 5);
    hb->step();
    EXPECT_EQ(mouse().screenX, 120);
    EXPECT_EQ(mouse().x, 130);
    EXPECT_EQ(mouse().y, 55);

    // A scale of 0 gives 0, not a division's infinity.
    TovG::scaleMode->scale->set(0, 0);
    mouse().update();
    EXPECT_EQ(mouse()._globalScreenX, 0);
    EXPECT_EQ(mouse()._globalScreenY, 0);
}

TEST_F(MouseInGame, PointerConversionsThroughAnyCamera) {
    TovPointer p;
    auto cam = std::make_shared<TovCamera>(0, 0, 240, 256, 1);
    p._globalScreenX = 100;
    p._globalScreenY = 50;
    auto s = p.getScreenPosition(cam);
    EXPECT_EQ(s->get_x(), 100);
    EXPECT_EQ(s->get_y(), 50);
    cam->set_zoom(2);
    p._globalScreenX = 120;
    p.getScreenPosition(cam, s);
    EXPECT_EQ(s->get_x(), 120);
    s->put();
    // Truncation toward zero: the world position from the exact sum of scroll and screen position.
    cam->set_zoom(1);
    cam->set_x(-0.6);
    cam->scroll->set(10.6, 0);
    p._globalScreenX = 0;
    TovG::camera = cam;
    p.updatePositions();
    EXPECT_EQ(p.screenX, 0);
    EXPECT_EQ(p.x, 11);
    cam->set_x(0.7);
    p.updatePositions();
    EXPECT_EQ(p.screenX, 0);  // -0.7 gives 0, not -1
    p.setGlobalScreenPositionUnsafe(480, 512);
    EXPECT_EQ(p._globalScreenX, 240);
    EXPECT_EQ(p._globalScreenY, 256);
    EXPECT_EQ(p.toString(), "(x: " + std::to_string(p.x) + " | y: " + std::to_string(p.y) + ")");
    cam->destroy();
}

TEST_F(MouseInGame, OverlapsObjectsAndNestedGroups) {
    TovPointer p;
    p._globalScreenX = 15;
    p._globalScreenY = 15;
    p.updatePositions();
    auto hit = TovObject::create(10, 10, 10, 10);
    auto miss = TovObject::create(100, 100, 10, 10);
    EXPECT_TRUE(p.overlaps(hit.get()));
    EXPECT_FALSE(p.overlaps(miss.get()));
    using tovrina::group::TovGroup;
    auto empty = std::make_shared<TovGroup>(), outer = std::make_shared<TovGroup>(),
         inner = std::make_shared<TovGroup>();
    EXPECT_FALSE(p.overlaps(empty.get()));
    inner->add(hit);
    outer->add(miss);
    outer->add(inner);
    EXPECT_TRUE(p.overlaps(outer.get()));
    hit->exists = false;  // only existing members are asked
    EXPECT_FALSE(p.overlaps(outer.get()));
}

TEST_F(MouseInGame, WheelLastsOneStepAndTheSecondEventWins) {
    hb->mouseWheel(1);
    hb->mouseWheel(-3);
    hb->step();
    EXPECT_EQ(mouse().wheel, -3);
    hb->step();
    EXPECT_EQ(mouse().wheel, 0);
    mouse().enabled = false;
    hb->mouseWheel(2);
    hb->mouseButton(0, true, 10, 10);
    hb->step();
    EXPECT_EQ(mouse().wheel, 0);
    EXPECT_FALSE(mouse().get_pressed());
}

TEST_F(MouseInGame, ButtonsAgeOncePerStep) {
    hb->mouseButton(0, true, 10, 10);
    hb->mouseButton(1, true, 10, 10);
    hb->step();
    EXPECT_TRUE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_TRUE(mouse().get_justPressedMiddle());
    EXPECT_FALSE(mouse().get_pressedRight());
    hb->step();
    EXPECT_FALSE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressedMiddle());
    hb->mouseButton(0, false, 10, 10);
    hb->step();
    EXPECT_TRUE(mouse().get_justReleased());
    EXPECT_FALSE(mouse().get_justReleasedMiddle());
    EXPECT_EQ(TovMouseButton::getByID(-2), mouse()._middleButton);
    EXPECT_EQ(TovMouseButton::getByID(0), nullptr);
    mouse().reset();
    EXPECT_FALSE(mouse().get_pressedMiddle());
    EXPECT_FALSE(mouse().get_justReleased());
}

TEST_F(MouseInGame, LeavingTheWindowReleasesRightAndMiddleOnly) {
    hb->mouseButton(2, true, 40, 40);
    hb->mouseButton(0, true, 40, 40);
    hb->step();
    hb->step();
    hb->mouseLeave();
    hb->step();
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_TRUE(mouse().get_pressed());
    ASSERT_EQ(TovG::swipes.size(), 0u);  // emptied at the end of the step that made it
}

TEST_F(MouseInGame, SwipesAreSeenDuringTheStepThatMadeThem) {
    std::vector<std::shared_ptr<tovrina::input::TovSwipe>> seen;
    // A listener of the post-update signal sees the step's swipes before they are dropped.
    tovrina::util::TovListener<> keep([&seen] { seen.insert(seen.end(), TovG::swipes.begin(), TovG::swipes.end()); });
    TovG::signals->postUpdate.add(keep);
    stepTo(990);
    hb->mouseButton(0, true, 20, 40);  // screen (10, 20) at scale 2
    stepTo(1000);
    EXPECT_TRUE(seen.empty());
    hb->mouseButton(0, false, 80, 120);  // screen (40, 60)
    stepTo(1500);
    ASSERT_EQ(seen.size(), 1u);
    auto& swipe = *seen[0];
    EXPECT_EQ(swipe.ID, -1);
    EXPECT_EQ(swipe.get_distance(), 50);
    EXPECT_EQ(swipe.get_duration(), 0.5);
    EXPECT_EQ(rounded(swipe.get_angle()), 141.43);
    EXPECT_EQ(swipe.startPosition, mouse()._leftButton->justPressedPosition);  // shared, not copied
    EXPECT_TRUE(TovG::swipes.empty());

    // Leaving the window with the right button held gives a swipe of ID -3.
    seen.clear();
    hb->mouseButton(2, true, 20, 40);
    hb->step();
    hb->mouseLeave();
    hb->step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->ID, -3);

    // Pressed and released between two steps: only the release is seen, with the previous press's
    // position and time (none for the middle button: (0, 0) and -1).
    seen.clear();
    hb->mouseButton(1, true, 100, 100);
    hb->mouseButton(1, false, 100, 100);
    stepTo(3000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->startPosition->get_x(), 0);
    EXPECT_EQ(seen[0]->get_duration(), 3.001);

    // Disabled: no press, no swipe.
    seen.clear();
    mouse().enabled = false;
    hb->mouseButton(0, true, 10, 10);
    hb->step();
    hb->mouseButton(0, false, 10, 10);
    hb->step();
    EXPECT_TRUE(seen.empty());
    TovG::signals->postUpdate.remove(keep);
}

TEST_F(MouseInGame, RecordsForTheReplay) {
    hb->mouseMove(100, 60);
    hb->step();
    auto first = mouse().record();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 50);
    EXPECT_EQ(first->y, 30);
    EXPECT_EQ(first->button, TovInputStatus::RELEASED);
    EXPECT_EQ(mouse().record(), nullptr);  // nothing changed
    hb->mouseButton(0, true, 100, 60);
    hb->step();
    EXPECT_EQ(mouse().record()->button, TovInputStatus::JUST_PRESSED);
    hb->step();
    EXPECT_EQ(mouse().record()->button, TovInputStatus::PRESSED);  // held: recorded every step
    hb->mouseButton(0, false, 100, 60);
    hb->step();
    EXPECT_EQ(mouse().record(), nullptr);  // just released without moving: not recorded
    hb->mouseWheel(1);
    hb->step();
    EXPECT_EQ(mouse().record()->wheel, 1);

    mouse().playback(tovrina::system::replay::MouseRecord(7, 8, TovInputStatus::PRESSED, -1));
    EXPECT_EQ(mouse()._globalScreenX, 7);
    EXPECT_EQ(mouse().screenY, 8);
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_EQ(mouse().wheel, -1);
}

TEST_F(MouseInGame, CursorImageAndSystemCursor) {
    auto& m = mouse();
    auto container = TovG::game->_inputContainer;
    // Visible at game start: the built-in arrow was loaded into the container.
    ASSERT_TRUE(m._cursor);
    EXPECT_EQ(container->get_numChildren(), 1);
    EXPECT_EQ(m._cursor->get_bitmapData()->get_width(), 24);
    EXPECT_EQ(m._cursor->get_bitmapData()->get_height(), 32);
    EXPECT_FALSE(container->get_mouseEnabled());
    EXPECT_FALSE(container->get_mouseChildren());

    m.set_useSystemCursor(true);
    EXPECT_FALSE(container->get_visible());
    EXPECT_TRUE(hb->cursorCalls().back());
    EXPECT_TRUE(m.visible);
    m.set_useSystemCursor(false);
    EXPECT_TRUE(container->get_visible());
    EXPECT_FALSE(hb->cursorCalls().back());

    auto image = std::make_shared<platform::display::BitmapData>(5, 6);
    m.load(image, 2, -1, -3);
    EXPECT_EQ(container->get_numChildren(), 1);
    EXPECT_EQ(m._cursor->get_bitmapData(), image);
    EXPECT_EQ(m._cursor->get_scaleX(), 2);
    EXPECT_EQ(m._cursor->get_x(), -1);
    m.load(std::string("no/such/asset"));
    EXPECT_EQ(m._cursor->get_bitmapData(), nullptr);  // a cursor without image, not an error
    m.load(TovMouse::BitmapFactory([] { return std::make_shared<platform::display::Bitmap>(); }));
    EXPECT_EQ(container->get_numChildren(), 1);
    // Unloading while shown puts the built-in arrow back; while hidden it drops the cursor.
    m.unload();
    EXPECT_EQ(m._cursor->get_bitmapData()->get_width(), 24);
    m.set_visible(false);
    m.unload();
    EXPECT_EQ(m._cursor, nullptr);
    EXPECT_EQ(container->get_numChildren(), 0);
}

// A state that hides the mouse in its create, as the game's title menu does.
struct HidingState : tovrina::TovState {
    void create() override { TovG::mouse->set_visible(false); }
};

TEST(MouseStart, HiddenInTheFirstStateMeansNoCursorIsEverLoaded) {
    runtime::ClassRegistry::add<HidingState, tovrina::TovState>("inputtest.HidingState");
    TovG::initStatics();
    auto* hb = platform::backend::headless::HeadlessBackend::install();
    platform::Lib::create(
        [] {
            platform::Lib::current()->addChild(std::make_shared<tovrina::TovGame>(
                240, 256, runtime::ClassRegistry::classOf<HidingState>(), 1, 60, 60, true));
        },
        480, 512, 60.0, 0, 156, "test");
    hb->step();
    EXPECT_EQ(TovG::mouse->_cursor, nullptr);
    EXPECT_EQ(TovG::game->_inputContainer->get_numChildren(), 0);
    EXPECT_FALSE(hb->cursorCalls().back());
    platform::Lib::shutdown();
    TovG::destroyStatics();
}

TEST(BuiltInCursor, DarkOutlineGreyBlueBodyAndAWhiteHighlightAlongTheShaft) {
    tovrina::input::mouse::_TovMouse::GraphicCursor arrow(0, 0);
    ASSERT_EQ(arrow.get_width(), 24);
    ASSERT_EQ(arrow.get_height(), 32);
    EXPECT_EQ(arrow.getPixel32(0, 0) >> 24, 0xFFu);  // the tip
    EXPECT_EQ(arrow.getPixel32(23, 0) >> 24, 0u);
    int dark = 0, body = 0, highlight = 0, other = 0, highlightTop = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            uint32_t p = arrow.getPixel32(x, y);
            if (p >> 24 == 0) continue;
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::max({r, g, b}) < 0x40) {
                ++dark;
            } else if (std::min({r, g, b}) >= 0xF0) {
                ++highlight;
                highlightTop = std::min(highlightTop, y);
            } else if (b > r && b > g && std::min({r, g, b}) >= 0x60 && std::max({r, g, b}) <= 0xD0) {
                ++body;
            } else {
                ++other;
            }
        }
    EXPECT_GT(dark, 0);
    EXPECT_GT(body, 4 * highlight);  // the body is grey-blue; white only highlights
    EXPECT_GT(highlight, 0);
    EXPECT_GE(highlightTop, 16);  // along the shaft, below the head
    EXPECT_EQ(other, 0);
}
