// The debugger's icons take their pictures' sizes; its text fields take the debugger's font.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "tovrina/system/debug/DebuggerUtil.h"
#include "tovrina/system/debug/GraphicArrowLeft.h"
#include "tovrina/system/debug/GraphicArrowRight.h"
#include "tovrina/system/debug/GraphicBitmapLog.h"
#include "tovrina/system/debug/GraphicCloseButton.h"
#include "tovrina/system/debug/GraphicConsole.h"
#include "tovrina/system/debug/GraphicDrawDebug.h"
#include "tovrina/system/debug/GraphicLog.h"
#include "tovrina/system/debug/GraphicStats.h"
#include "tovrina/system/debug/GraphicTovrina.h"
#include "tovrina/system/debug/GraphicWatch.h"
#include "tovrina/system/debug/GraphicWindowHandle.h"
#include "tovrina/system/debug/stats/GraphicMaximizeButton.h"
#include "tovrina/system/debug/stats/GraphicMinimizeButton.h"

namespace debug = tovrina::system::debug;

namespace {
// Builds the debugger's icons and text fields and checks the properties they come out with. The
// template gives all icon types one function signature, which lets the first test keep them in a
// table and run the same checks on each. The second test sets a text field made with defaults
// against one given a place, colour and size.
template <class Icon>
std::shared_ptr<platform::display::BitmapData> make() {
    // The arguments ask for 0 by 0, yet the table below expects real sizes: the icon's picture
    // decides the dimensions, not the caller.
    return std::make_shared<Icon>(0, 0);
}
}  // namespace

// One size per row serves both width and height, because these pictures are square. Transparency
// is checked as well, since an opaque icon would cover what lies behind it with a filled square.
TEST(DebugIcons, EachHasItsPicturesSize) {
    // The maker is a plain function pointer, so a row creates no image until the loop calls it;
    // the name only labels a failure.
    struct Icon {
        const char* name;
        std::shared_ptr<platform::display::BitmapData> (*make)();
        int size;
    };
    const Icon icons[] = {
        {"close", make<debug::GraphicCloseButton>, 8},
        {"handle", make<debug::GraphicWindowHandle>, 10},
        {"right", make<debug::GraphicArrowRight>, 11},
        {"left", make<debug::GraphicArrowLeft>, 11},
        {"console", make<debug::GraphicConsole>, 11},
        {"bitmap log", make<debug::GraphicBitmapLog>, 11},
        {"watch", make<debug::GraphicWatch>, 11},
        {"stats", make<debug::GraphicStats>, 11},
        {"log", make<debug::GraphicLog>, 11},
        {"draw debug", make<debug::GraphicDrawDebug>, 11},
        {"logo", make<debug::GraphicTovrina>, 12},
        {"maximize", make<debug::stats::GraphicMaximizeButton>, 10},
        {"minimize", make<debug::stats::GraphicMinimizeButton>, 10},
    };
    for (const auto& icon : icons) {
        auto image = icon.make();
        EXPECT_EQ(image->get_width(), icon.size) << icon.name;
        EXPECT_EQ(image->get_height(), icon.size) << icon.name;
        EXPECT_TRUE(image->get_transparent()) << icon.name;
    }
    // The stripes of the handle fill its lower right triangle and leave the rest clear.
    auto handle = std::make_shared<debug::GraphicWindowHandle>(0, 0);
    // The top byte of the pixel is its alpha, so the shift by 24 leaves alpha alone. The handle is
    // 10 by 10, which makes (9, 9) its last pixel.
    EXPECT_EQ(handle->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(handle->getPixel32(9, 9) >> 24, 0xFFu);
}

// The colour argument is split in two: its top byte becomes the alpha of the whole field and the
// lower three bytes become the text colour in the format.
TEST(DebuggerUtil, TextFieldsInTheDebuggersFontWithTheColoursAlpha) {
    auto plain = debug::DebuggerUtil::createTextField();
    EXPECT_EQ(plain->get_x(), 0);
    EXPECT_EQ(plain->get_y(), 0);
    EXPECT_EQ(plain->get_alpha(), 1);
    auto format = plain->get_defaultTextFormat();
    // The format's members are optional, so comparing with a filled optional also proves that the
    // value was set and not left open.
    EXPECT_EQ(format.font, std::optional<std::string>("Monsterrat"));
    EXPECT_EQ(format.size, std::optional<double>(12));
    EXPECT_EQ(format.color, std::optional<uint32_t>(0xFFFFFF));
    EXPECT_FALSE(plain->get_selectable());
    EXPECT_FALSE(plain->get_multiline());
    // With embedded fonts on, the text is drawn from a font supplied by the program, so the name
    // above has to match one that the assets provide.
    EXPECT_TRUE(plain->get_embedFonts());
    EXPECT_EQ(plain->get_autoSize(), platform::text::TextFieldAutoSize::LEFT);

    auto red = debug::DebuggerUtil::createTextField(3, 4, 0x80FF0000, 16);
    EXPECT_EQ(red->get_x(), 3);
    EXPECT_EQ(red->get_y(), 4);
    // 0x80 is 128, so the alpha is 128 / 255, about 0.502 and not exactly one half.
    EXPECT_DOUBLE_EQ(red->get_alpha(), 128.0 / 255);
    EXPECT_EQ(red->get_defaultTextFormat().color, std::optional<uint32_t>(0xFF0000));
    EXPECT_EQ(red->get_defaultTextFormat().size, std::optional<double>(16));
}
