// The debugger's icon buttons: clicks, toggles shown by alpha, hovering, disabled buttons.
#include <gtest/gtest.h>

#include <memory>

#include "DebugStage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "tovrina/system/debug/GraphicStats.h"
#include "tovrina/system/ui/TovSystemButton.h"

using debugtest::DebugStage;
using tovrina::system::ui::TovSystemButton;

namespace {

// An 11 x 11 button at (100, 100); (105, 105) is on it, (300, 300) is not.
struct SystemButtonTest : DebugStage {
    int clicks = 0;
    std::shared_ptr<TovSystemButton> button(bool toggleMode) {
        return place(
            std::make_shared<TovSystemButton>(
                std::make_shared<tovrina::system::debug::GraphicStats>(0, 0), [this] { clicks++; }, toggleMode),
            100, 100);
    }
    static void enter() { move(105, 105); }
    static void leave() { move(300, 300); }
    static void click() {
        press(105, 105);
        release(105, 105);
    }
};

}  // namespace

TEST_F(SystemButtonTest, ToggleAlphaThroughHoverPressAndClick) {
    auto b = button(true);
    EXPECT_EQ(b->_icon->get_bitmapData()->get_width(), 11);
    enter();
    EXPECT_DOUBLE_EQ(b->get_alpha(), 0.8);
    press(105, 105);
    EXPECT_DOUBLE_EQ(b->get_alpha(), 0.8);  // a press alone changes nothing
    release(105, 105);
    EXPECT_TRUE(b->toggled);
    EXPECT_DOUBLE_EQ(b->get_alpha(), 0.3);  // whatever hovering did before
    leave();
    EXPECT_DOUBLE_EQ(b->get_alpha(), 0.5);
    enter();
    click();
    EXPECT_FALSE(b->toggled);
    EXPECT_DOUBLE_EQ(b->get_alpha(), 1.0);
    EXPECT_EQ(clicks, 2);

    // Without toggle mode the state still flips, but the alpha only follows the pointer.
    auto plain = button(false);
    plain->set_x(200);
    move(205, 105);
    press(205, 105);
    release(205, 105);
    EXPECT_TRUE(plain->toggled);
    EXPECT_DOUBLE_EQ(plain->get_alpha(), 0.8);
}

TEST_F(SystemButtonTest, ADisabledButtonIgnoresClicksButNotHovering) {
    auto b = button(true);
    b->enabled = false;
    enter();
    click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->toggled);
    EXPECT_DOUBLE_EQ(b->get_alpha(), 0.8);
    leave();
    EXPECT_DOUBLE_EQ(b->get_alpha(), 1.0);
}

TEST_F(SystemButtonTest, APressReleasedOutsideCompletesAtTheNextReleaseOverTheButton) {
    auto b = button(false);
    enter();
    press(105, 105);
    leave();
    release(300, 300);
    EXPECT_EQ(clicks, 0);
    enter();
    release(105, 105);  // the pending press completes here
    EXPECT_EQ(clicks, 1);
    release(105, 105);  // and only once
    EXPECT_EQ(clicks, 1);

    // A press that began elsewhere does not fire it.
    leave();
    press(300, 300);
    enter();
    release(105, 105);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SystemButtonTest, DestroyStopsTheClicksAndKeepsTheIconShown) {
    auto b = button(false);
    // A new icon takes the old one's place as the only child.
    b->changeIcon(std::make_shared<platform::display::BitmapData>(4, 4));
    ASSERT_EQ(b->get_numChildren(), 1);
    EXPECT_EQ(b->getChildAt(0).get(), b->_icon.get());
    auto* icon = b->_icon.get();
    b->destroy();
    move(102, 102);
    press(102, 102);
    release(102, 102);
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(b->get_alpha(), 1.0);
    EXPECT_EQ(b->_icon, nullptr);
    EXPECT_EQ(b->upHandler, nullptr);
    EXPECT_EQ(b->getChildAt(0).get(), icon);
}
