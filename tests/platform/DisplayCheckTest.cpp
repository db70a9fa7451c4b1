#include <gtest/gtest.h>

#include "platform/backend/sdl/DisplayCheck.h"

using platform::backend::sdl::DisplayCheck;

// The window opens where a display is named or a video driver is asked for by name; empty values
// name nothing.
TEST(DisplayCheckTest, AWindowNeedsADisplayOrADriverAskedFor) {
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        bool opens;
    };
    for (const Case& c : {Case{nullptr, ":0", nullptr, true}, Case{nullptr, nullptr, "wayland-0", true},
                          Case{"offscreen", nullptr, nullptr, true}, Case{"dummy", "", "", true},
                          Case{nullptr, nullptr, nullptr, false}, Case{"", "", "", false}}) {
        std::string why = DisplayCheck::missingDisplay(c.driver, c.display, c.wayland);
        EXPECT_EQ(why.empty(), c.opens) << (c.driver ? c.driver : "-") << " " << (c.display ? c.display : "-");
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(DisplayCheck::hasDisplay("", nullptr));
    EXPECT_TRUE(DisplayCheck::hasDisplay(nullptr, "wayland-1"));
}
