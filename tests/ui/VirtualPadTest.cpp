/*
 * Checks the on-screen pad on a headless running game: the atlas its pictures are cut from, where
 * each mode puts the buttons, the picture shown per button status, and the press callback. Layouts
 * and rectangles are turned into short strings, so one comparison covers many coordinates and a
 * failure prints the whole arrangement. The expected numbers tie together: a button is 44 by 45,
 * an atlas frame is three buttons wide (132), and the corners follow from a 240 by 256 logical
 * screen. The callback test needs the pad in the running state and a step after each mouse event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiScene.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/TovAssets.h"
#include "tovrina/system/VirtualInputData.h"
#include "tovrina/ui/TovVirtualPad.h"

using tovrina::TovG;
using tovrina::ui::TovActionMode;
using tovrina::ui::TovButton;
using tovrina::ui::TovDPadMode;
using tovrina::ui::TovVirtualPad;

namespace {

using VirtualPadTest = uitest::UiScene;

// The pad's buttons, field by field in declaration order: "A@112,211 ..."; null fields left out.
std::string layout(const TovVirtualPad& pad) {
    // Points at the pad's own fields instead of copying them, so no extra owner of a button is
    // created. The order here is the order of names in every expected layout string.
    const std::pair<const char*, const std::shared_ptr<TovButton>*> fields[] = {
        {"A", &pad.buttonA},   {"B", &pad.buttonB},         {"C", &pad.buttonC},
        {"Y", &pad.buttonY},   {"X", &pad.buttonX},         {"left", &pad.buttonLeft},
        {"up", &pad.buttonUp}, {"right", &pad.buttonRight}, {"down", &pad.buttonDown}};
    std::string s;
    for (const auto& [name, field] : fields)
        if (*field)
            s += std::string(s.empty() ? "" : " ") + name + "@" + std::to_string(int((*field)->x)) + "," +
                 std::to_string(int((*field)->y));
    return s;
}

// The atlas frame's rectangle as "x,y,w,h".
std::string rect(const tovrina::math::TovRect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," + std::to_string(int(r.width)) + "," +
           std::to_string(int(r.height));
}

}  // namespace

TEST_F(VirtualPadTest, TheAtlasDescribesElevenFramesOfThePicture) {
    const std::string text = tovrina::system::VirtualInputData().toString();
    EXPECT_EQ(text,
              "base = 266 46 84 84\r\nthumb = 266 131 52 52\r\na = 0 0 132 45\r\nb = 0 46 132 45\r\n"
              "c = 0 92 132 45\r\ndown = 0 138 132 45\r\nleft = 133 0 132 45\r\nright = 133 46 132 45\r\n"
              "up = 133 92 132 45\r\nx = 266 0 132 45\r\ny = 133 138 132 45\r\n");
    // The frames come from a shared cache, which is why the last check of this test compares
    // pointers and not contents.
    auto frames = tovrina::system::TovAssets::getVirtualInputFrames();
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->frames.size(), 11u);
    EXPECT_EQ(frames->parent->width, 399);
    EXPECT_EQ(frames->parent->height, 183);
    EXPECT_FALSE(frames->parent->unique);
    EXPECT_EQ(rect(*frames->getByName("thumb")->frame), "266,131,52,52");
    EXPECT_EQ(rect(*frames->getByName("y")->frame), "133,138,132,45");
    EXPECT_EQ(tovrina::system::TovAssets::getVirtualInputFrames(), frames);  // found again, not cut twice
}

TEST_F(VirtualPadTest, ModesPlaceTheirButtonsInTheCorners) {
    // The expected positions hold only for this screen size: the bottom right button sits at 240 -
    // 44 = 196 and 256 - 45 = 211.
    ASSERT_EQ(TovG::width, 240);
    ASSERT_EQ(TovG::height, 256);
    auto pad = TovVirtualPad::create();
    EXPECT_EQ(layout(*pad), "A@112,211 B@154,211 C@196,211 left@0,175 up@35,140 right@69,175 down@35,211");
    // The pad counts the buttons of both groups as its own members too, here 4 + 3 = 7.
    EXPECT_EQ(pad->get_length(), 7);
    EXPECT_EQ(pad->dPad->get_length(), 4);
    EXPECT_EQ(pad->actions->get_length(), 3);
    // Members are added in a different order from the fields: up comes first in the group, though
    // layout() prints left first.
    EXPECT_EQ(pad->dPad->get_members()->at(0), pad->buttonUp);
    for (const auto& b : {pad->buttonA, pad->buttonUp}) {
        EXPECT_EQ(b->width, 44);
        EXPECT_EQ(b->height, 45);
        EXPECT_FALSE(b->get_solid());
        EXPECT_TRUE(b->immovable);
        EXPECT_EQ(b->scrollFactor->get_x(), 0);
        EXPECT_EQ(b->scrollFactor->get_y(), 0);
        EXPECT_EQ(b->get_label(), nullptr);
    }
    EXPECT_EQ(pad->scrollFactor->get_x(), 0);
    EXPECT_EQ(pad->dPad->scrollFactor->get_y(), 0);

    struct Case {
        TovDPadMode dPad;
        TovActionMode action;
        const char* layout;
    };
    // A moves with the mode: it is leftmost of the three by default (112) but takes the corner
    // (196) in the modes here that show it.
    const Case cases[] = {
        {TovDPadMode::NONE, TovActionMode::NONE, ""},
        {TovDPadMode::UP_DOWN, TovActionMode::A, "A@196,211 up@0,171 down@0,211"},
        {TovDPadMode::LEFT_RIGHT, TovActionMode::A_B, "A@196,211 B@154,211 left@0,211 right@42,211"},
        {TovDPadMode::UP_LEFT_RIGHT, TovActionMode::A_B_X_Y,
         "A@196,211 B@154,211 Y@154,171 X@196,171 left@0,211 up@35,175 right@69,211"},
        {TovDPadMode::FULL, TovActionMode::NONE, "left@0,175 up@35,140 right@69,175 down@35,211"},
    };
    for (const auto& c : cases) {
        auto p = TovVirtualPad::create(c.dPad, c.action);
        EXPECT_EQ(layout(*p), c.layout);
        int dPadButtons = 0;
        // Each b points at a shared_ptr field, so *b tests whether that button exists in this
        // mode.
        for (auto* b : {&p->buttonLeft, &p->buttonUp, &p->buttonRight, &p->buttonDown}) dPadButtons += *b ? 1 : 0;
        EXPECT_EQ(p->dPad->get_length(), dPadButtons) << c.layout;
        EXPECT_EQ(p->get_length(), p->dPad->get_length() + p->actions->get_length()) << c.layout;
        p->destroy();
    }

    // Made at construction: a later change of the logical screen moves nothing.
    TovG::width = 480;
    EXPECT_EQ(pad->buttonC->x, 196);
    // The width is shared by the whole game, so it is put back before anything else reads it.
    TovG::width = 240;
    pad->destroy();
    EXPECT_EQ(layout(*pad), "");
    EXPECT_EQ(pad->dPad, nullptr);
    EXPECT_EQ(pad->actions, nullptr);
}

TEST_F(VirtualPadTest, EachButtonShowsOneThirdOfItsFramePerStatus) {
    auto pad = TovVirtualPad::create(TovDPadMode::NONE, TovActionMode::NONE);
    for (const char* name : {"a", "b", "c", "x", "y", "up", "down", "left", "right"}) {
        SCOPED_TRACE(name);
        auto b = pad->createButton(0, 0, 44, 45, name);
        // The picture leaves the cache with its last button, so its frames are asked for anew.
        const auto& whole = *tovrina::system::TovAssets::getVirtualInputFrames()->getByName(name)->frame;
        ASSERT_EQ(b->frames->frames.size(), 3u);
        // The status value doubles as the index of the third: for "b", whose frame starts at 0,46,
        // status 1 must show 44,46,44,45.
        for (int status : {TovButton::NORMAL, TovButton::HIGHLIGHT, TovButton::PRESSED}) {
            b->set_status(status);
            // No step runs in this test, so the status is turned into a frame by hand.
            b->updateStatusAnimation();
            EXPECT_EQ(rect(*b->frame->frame), rect(tovrina::math::TovRect(whole.x + 44 * status, whole.y, 44, 45)));
        }
        // Comes last because whole refers into atlas data that stays cached only while a button
        // uses it.
        b->destroy();
    }
    pad->destroy();
}

TEST_F(VirtualPadTest, ACallbackRunsWhenTheButtonIsPressed) {
    // The pad has to belong to the state for the steps below to update its buttons.
    auto pad = add(TovVirtualPad::create(TovDPadMode::NONE, TovActionMode::NONE));
    int clicks = 0;
    auto b = pad->createButton(100, 100, 44, 45, "a", [&] { ++clicks; });
    pad->add(b);
    press(110, 110);
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->get_justPressed());
    release(110, 110);
    step();
    EXPECT_EQ(clicks, 1);
    // Entering with the mouse held presses it too.
    press(10, 10);
    // This step lets the press land outside the button, which covers 100 to 144 across, before the
    // pointer moves in.
    step();
    move(110, 110);
    step();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(b->get_pressed());
}
