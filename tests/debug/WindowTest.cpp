// Debugger windows: dragging and resizing with the pointer, limits, the pieces' order and places, and
// the visibility kept in the engine's save record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DebugStage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/storage/SharedObject.h"
#include "platform/text/TextField.h"
#include "runtime/Value.h"
#include "tovrina/system/debug/GraphicLog.h"
#include "tovrina/system/debug/Window.h"
#include "tovrina/system/ui/TovSystemButton.h"

using debugtest::DebugStage;
using platform::geom::Rectangle;
using runtime::Value;
using tovrina::TovG;
using tovrina::system::debug::Window;

namespace {

// Drives debugger windows with pointer events on the debug stage and checks their geometry, their
// pieces and their saved visibility. A window that is not closable takes its id from the shared
// WINDOW_AMOUNT counter, and the id is its index in the saved windowSettings list. Windows from
// closable() take no entry, so the geometry tests leave the record alone. savedOnDisk() and
// flags() read the list back without going through TovG::save. A test that imitates a new program
// start must set the counter to 0 before it makes windows.
struct WindowTest : DebugStage {
    // The window has no icon and is not on the stage yet; callers hand it to place(). Without
    // bounds it may be moved past the edges of the stage.
    std::shared_ptr<Window> closable(double w, double h, std::optional<Rectangle> bounds = std::nullopt) {
        return std::make_shared<Window>("w", nullptr, w, h, true, bounds, true);
    }
    // The saved list as the next start of the program would read it from the file.
    static Value savedOnDisk() {
        return platform::storage::SharedObject::getLocal("tovrina")->data.field("windowSettings");
    }
    // Copying into a plain vector lets one comparison cover the length of the list as well as its
    // entries.
    static std::vector<bool> flags(const Value& list) {
        std::vector<bool> out;
        for (size_t i = 0; i < list.length(); ++i) out.push_back(list.at(i).asBool());
        return out;
    }
};

}  // namespace

// The grabbed point keeps its 50 px distance from the window's left edge, so pointer x 550 asks
// for window x 500, and pointer x 30 asks for -20.
TEST_F(WindowTest, DraggingByTheHeaderStaysWithinTheBounds) {
    struct Case {
        std::optional<Rectangle> bounds;
        double rightX, leftX;
    };
    // With bounds the whole window must stay inside, so x ends at 640 - 200 = 440 on the right and
    // at 0 on the left. Without them the requested 500 and -20 stand.
    for (const auto& c : {Case{Rectangle(0, 0, 640, 480), 440, 0}, Case{std::nullopt, 500, -20}}) {
        auto w = place(closable(200, 100, c.bounds), 100, 100);
        move(150, 105);  // 50 px into the header
        press(150, 105);
        EXPECT_TRUE(w->_dragging);
        move(550, 105);
        EXPECT_EQ(w->get_x(), c.rightX);
        move(30, 105);
        EXPECT_EQ(w->get_x(), c.leftX);
        release(30, 105);
        EXPECT_FALSE(w->_dragging);
        move(300, 300);  // a move after the release drags nothing
        EXPECT_EQ(w->get_x(), c.leftX);
        // Both steps are needed before the next case: destroy() ends the window's reaction to the
        // pointer, and removeChild takes it off the stage, where it would lie under the same
        // points.
        w->destroy();
        platform::Lib::current()->removeChild(w);
    }
}

TEST_F(WindowTest, ResizeKeepsToTheMinimumAndTheBounds) {
    auto free = place(closable(100, 100));
    // The sides are limited separately, here to 50 wide and 30 high.
    free->resize(10, 10);
    EXPECT_EQ(free->_width, 50);
    EXPECT_EQ(free->_height, 30);
    // The fraction is cut off, not rounded: -120.9 gives 120 and 70.5 gives 70. The sign goes
    // before the minimum is applied, otherwise this width would end at 50.
    free->resize(-120.9, 70.5);  // whole numbers without sign
    EXPECT_EQ(free->_width, 120);
    EXPECT_EQ(free->_height, 70);

    auto bounded = place(closable(100, 100, Rectangle(0, 0, 300, 400)));
    // Only the side that exceeds the bounds is cut: 500 becomes 300, while the height of 100 lies
    // under 400 and stays.
    bounded->resize(500, 100);
    EXPECT_EQ(bounded->_width, 300);
    EXPECT_EQ(bounded->_height, 100);
    // New bounds change the limit for the next resize, not the size at once.
    bounded->updateBounds(Rectangle(0, 0, 200, 400));
    EXPECT_EQ(bounded->_width, 300);
    bounded->resize(500, 100);
    EXPECT_EQ(bounded->_width, 200);
}

// Growth is measured from the point where the handle was grabbed. From (297, 197) to (302, 200) is
// 5 and 3 px, so 200 by 100 becomes 205 by 103 and the 3 px gap to the corner causes no jump.
TEST_F(WindowTest, TheHandleGrowsTheWindowByTheMouseMovement) {
    auto w = place(closable(200, 100), 100, 100);
    move(297, 197);  // 3 px inside the lower right corner, on the handle
    press(297, 197);
    EXPECT_TRUE(w->_resizing);
    move(302, 200);
    EXPECT_EQ(w->_width, 205);
    EXPECT_EQ(w->_height, 103);
    release(302, 200);
    // A far move after the release proves that resizing has ended; a window still following the
    // pointer would grow by about 100 px here.
    move(400, 300);
    EXPECT_EQ(w->_width, 205);
}

// The pressed point is 50 px below the window's top, clear of the 15 px header, and far from the
// 10 px handle in the lower right corner.
TEST_F(WindowTest, APressOnTheBodyStartsNothing) {
    auto w = place(closable(200, 100), 100, 100);
    move(200, 150);
    press(200, 150);
    EXPECT_FALSE(w->_dragging);
    EXPECT_FALSE(w->_resizing);
    move(250, 180);
    EXPECT_EQ(w->get_x(), 100);
    EXPECT_EQ(w->_width, 200);
}

// Children are drawn in index order, so the shadow and background lie beneath the header, title
// and icon, and the handle and close button come on top.
TEST_F(WindowTest, PiecesInOrderAndInPlace) {
    auto icon = std::make_shared<tovrina::system::debug::GraphicLog>(0, 0);
    auto w = place(std::make_shared<Window>("title", icon, 120, 80, true, std::nullopt, true));
    ASSERT_EQ(w->get_numChildren(), 7);
    EXPECT_EQ(w->getChildAt(0), w->_shadow);
    EXPECT_EQ(w->getChildAt(1), w->_background);
    EXPECT_EQ(w->getChildAt(2), w->_header);
    EXPECT_EQ(w->getChildAt(3), w->_title);
    auto iconBitmap = std::dynamic_pointer_cast<platform::display::Bitmap>(w->getChildAt(4));
    ASSERT_TRUE(iconBitmap);
    EXPECT_EQ(iconBitmap->get_bitmapData()->get_width(), 11);
    EXPECT_EQ(w->getChildAt(5), w->_handle);
    EXPECT_EQ(w->getChildAt(6), w->_closeButton);

    struct Place {
        std::shared_ptr<platform::display::DisplayObject> piece;
        double x, y, scaleX, scaleY, alpha;
    };
    // Header, background and shadow are stretched by scaleX to the width of 120. The body is 80 -
    // 15 = 65 high and the shadow begins at 80, right below it. The title starts after the icon's
    // 5 px margin, its 11 px width and a 2 px gap; the handle's place is 120 - 10 and 80 - 10.
    for (const auto& p : {Place{w->_header, 0, 0, 120, 1, 1}, Place{w->_background, 0, 15, 120, 65, 1},
                          Place{w->_shadow, 0, 80, 120, 1, 1}, Place{iconBitmap, 5, 2, 1, 1, 0.8},
                          Place{w->_title, 5 + 11 + 2, -1, 1, 1, 0.8}, Place{w->_handle, 110, 70, 1, 1, 1},
                          Place{w->_closeButton, 120 - 8 - 3, 3, 1, 1, 0.8}}) {
        EXPECT_EQ(p.piece->get_x(), p.x);
        EXPECT_EQ(p.piece->get_y(), p.y);
        EXPECT_EQ(p.piece->get_scaleX(), p.scaleX);
        EXPECT_EQ(p.piece->get_scaleY(), p.scaleY);
        EXPECT_DOUBLE_EQ(p.piece->get_alpha(), p.alpha);
    }
    EXPECT_EQ(w->_header->get_bitmapData()->getPixel32(0, 0), Window::HEADER_COLOR);
    EXPECT_EQ(w->_background->get_bitmapData()->getPixel32(0, 0), Window::BG_COLOR);
    // The shadow is sampled in its second row, which is opaque black, whereas the other two are
    // sampled at their first pixel.
    EXPECT_EQ(w->_shadow->get_bitmapData()->getPixel32(0, 1), 0xFF000000u);
    EXPECT_EQ(w->_handle->get_bitmapData()->get_width(), 10);
    EXPECT_EQ(w->_closeButton->_icon->get_bitmapData()->get_width(), 8);

    // Made without a size, a window is not laid out until asked, then takes the minimum.
    auto unsized = place(closable(0, 0));
    EXPECT_EQ(unsized->_header->get_scaleX(), 1);
    unsized->updateSize();
    EXPECT_EQ(unsized->_width, 50);
    EXPECT_EQ(unsized->_header->get_scaleX(), 50);
}

TEST_F(WindowTest, TheCloseButtonDestroysTheWindow) {
    auto w = place(closable(200, 100), 100, 100);
    // The button's left edge is 8 px of icon and 3 px of margin in from the window's right edge.
    // Adding 4 aims at the middle of the icon, which gives (293, 107).
    const double cx = 100 + 200 - 8 - 3 + 4, cy = 100 + 3 + 4;
    move(cx, cy);
    press(cx, cy);
    release(cx, cy);
    EXPECT_TRUE(w->isDestroyed());
    EXPECT_EQ(w->_closeButton, nullptr);
    EXPECT_FALSE(w->minSize.has_value());
    // The stage outlives the window, so a listener left on it would still be called for a
    // destroyed window at the next pointer move.
    EXPECT_FALSE(stage().hasEventListener(platform::events::MouseEvent::MOUSE_MOVE));
    move(10, 10);  // nothing listens any more
}

TEST_F(WindowTest, AFreshSaveShowsTheWindowAndHidingItIsWrittenToTheFile) {
    // The test depends on starting without a record: saved flags from elsewhere could hide the
    // first window.
    ASSERT_TRUE(TovG::save->data.field("windowSettings").isNull());
    auto first = place(std::make_shared<Window>("first"));
    EXPECT_TRUE(first->get_visible());
    EXPECT_EQ(first->_id, 0);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 1);
    // One window is enough to have all ten entries written as shown, so the next nine find theirs
    // ready.
    EXPECT_EQ(flags(savedOnDisk()), std::vector<bool>(10, true));

    // The button is attached before the window is hidden, so that setVisible can carry the change
    // over to it. Toggled stands for a hidden window.
    auto button = std::make_shared<tovrina::system::ui::TovSystemButton>(nullptr, nullptr, true);
    first->toggleButton = button;
    first->setVisible(false);
    EXPECT_FALSE(first->get_visible());
    EXPECT_TRUE(button->toggled);
    std::vector<bool> expected(10, true);
    expected[0] = false;
    EXPECT_EQ(flags(savedOnDisk()), expected);

    // A closable window takes no entry and leaves the record alone.
    auto other = place(closable(100, 100));
    other->setVisible(false);
    // An id of 0 is also what the first window has, so the id alone does not tell them apart; the
    // unchanged counter and list show that no entry was taken.
    EXPECT_EQ(other->_id, 0);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 1);
    EXPECT_EQ(flags(savedOnDisk()), expected);

    // The next program start reads the saved visibility.
    ASSERT_TRUE(TovG::save->bind("tovrina"));
    // With the counter at 0 the next window gets id 0, the entry saved as hidden above. Left at 1,
    // it would read the second entry, which is true.
    Window::WINDOW_AMOUNT = 0;
    EXPECT_FALSE(std::make_shared<Window>("again")->get_visible());
}

// The fresh list has ten entries, so index 10 lies past its end, and a missing entry counts as
// hidden.
TEST_F(WindowTest, TheEleventhWindowFindsNoEntryAndStartsHidden) {
    std::vector<std::shared_ptr<Window>> windows;
    for (int i = 0; i < 11; ++i) windows.push_back(place(std::make_shared<Window>("w")));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(windows[i]->get_visible()) << i;
    EXPECT_FALSE(windows[10]->get_visible());
    EXPECT_EQ(windows[10]->_id, 10);
    // Showing it grows the list by its entry.
    windows[10]->setVisible(true);
    EXPECT_EQ(savedOnDisk().length(), 11u);
    EXPECT_TRUE(savedOnDisk().at(10).asBool());
}

// A stored value that is not a list is treated like a missing record, so the windows are shown. A
// list is taken as it stands, and an entry that is absent or not a flag hides its window.
TEST_F(WindowTest, AForeignOrDamagedRecordStartsTheWindowsWithoutACrash) {
    struct Case {
        const char* what;
        Value stored;
        std::vector<bool> shown;  // windows 0, 1 and 2
    };
    auto list = [](runtime::Array items) { return Value::array(std::move(items)); };
    const Case cases[] = {
        {"a string", Value("true"), {true, true, true}},
        {"a number", Value(3), {true, true, true}},
        {"a record", Value::record(), {true, true, true}},
        {"a short list", list({Value(false), Value(true)}), {false, true, false}},
        {"entries that are not flags", list({Value("yes"), Value(1), Value()}), {false, false, false}},
        {"an empty list", list({}), {false, false, false}},
    };
    for (const auto& c : cases) {
        // Each case restarts the ids, so its three windows read entries 0, 1 and 2. The value must
        // be stored before the first of them is made, as a window reads its entry when it is
        // constructed.
        Window::WINDOW_AMOUNT = 0;
        TovG::save->data.setField("windowSettings", c.stored);
        std::vector<std::shared_ptr<Window>> windows;
        for (int i = 0; i < 3; ++i) windows.push_back(place(std::make_shared<Window>("w")));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->get_visible(), c.shown[i]) << c.what << " " << i;
        // Hiding and showing again writes a list of flags whatever was there.
        windows[2]->setVisible(false);
        windows[2]->setVisible(true);
        Value saved = savedOnDisk();
        ASSERT_TRUE(saved.isArray()) << c.what;
        // The length depends on what was stored, so the test asks only for room up to index 2, the
        // entry just written.
        EXPECT_GE(saved.length(), 3u) << c.what;
        EXPECT_TRUE(saved.at(2).asBool()) << c.what;
        // Clearing the stage after each case keeps its windows from piling up under those of the
        // next.
        for (auto& w : windows) {
            w->destroy();
            platform::Lib::current()->removeChild(w);
        }
    }
}
