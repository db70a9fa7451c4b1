// Log styles, tracker profiles and the watch and tracker windows on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DebugStage.h"
#include "Probe.h"
#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/debug/watch/Tracker.h"
#include "tovrina/system/debug/watch/TrackerProfile.h"

using debugtest::DebugStage;
using tovrina::system::debug::Window;
using tovrina::system::debug::log::LogStyle;
using tovrina::system::debug::watch::Tracker;
using tovrina::system::debug::watch::TrackerProfile;

namespace {

// Checks the log styles, the text form of a tracker profile and a bare tracker window. A row pairs
// a style with the values expected of it, and expectLook compares the two, testing the properties
// shared by all rows against fixed values. Only the tracker window needs the debug stage.
struct Look {
    const char* name;
    std::shared_ptr<LogStyle> style;
    const char* prefix;
    const char* color;
    bool sound;
    bool openConsole;
};

// A style that differed in size, weight or callback would need a new field in Look, as these are
// fixed here. The row's own style pointer is not read, so it may be null, as in the last two
// calls.
void expectLook(const LogStyle& s, const Look& l) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(s.prefix, l.prefix);
    EXPECT_EQ(s.color, l.color);
    EXPECT_EQ(s.size, 12);
    EXPECT_FALSE(s.bold);
    EXPECT_FALSE(s.italic);
    EXPECT_FALSE(s.underlined);
    // The style stores a sound path or nothing, so the row's flag picks between the beep and an
    // empty optional.
    EXPECT_EQ(s.errorSound, l.sound ? std::optional<std::string>("tovrina/sounds/beep") : std::nullopt);
    EXPECT_EQ(s.openConsole, l.openConsole);
    EXPECT_FALSE(s.callbackFunction);
}

}  // namespace

TEST(LogStyle, ThePredefinedStyles) {
    // The table below copies the predefined style pointers, so they have to be set up before it is
    // built.
    LogStyle::initStatics();
    // A prefix carries its own trailing space. The one for CONSOLE is written as the HTML entity
    // of the greater-than sign.
    for (const auto& l : {Look{"NORMAL", LogStyle::NORMAL, "", "FFFFFF", false, false},
                          Look{"WARNING", LogStyle::WARNING, "[WARNING] ", "D9F85C", true, true},
                          Look{"ERROR", LogStyle::ERROR, "[ERROR] ", "FF8888", true, true},
                          Look{"NOTICE", LogStyle::NOTICE, "[NOTICE] ", "5CF878", false, false},
                          Look{"CONSOLE", LogStyle::CONSOLE, "&#62; ", "5A96FA", false, false}})
        expectLook(*l.style, l);
    // A style made with no arguments is the normal one; null prefix and colour take the defaults.
    expectLook(LogStyle(), {"new", nullptr, "", "FFFFFF", false, false});
    expectLook(LogStyle(std::nullopt, std::nullopt), {"nulls", nullptr, "", "FFFFFF", false, false});
}

// A list that was not given prints as null, while a given one prints in brackets, with commas and
// no spaces. Extension classes appear under their registered names.
TEST(TrackerProfile, TextFormShowsTheListsOrNull) {
    const auto* probe = debugtest::registerProbe();
    EXPECT_EQ(TrackerProfile(probe).toString(), "(variables: null | extensions: null)");
    TrackerProfile full(probe, std::vector<std::string>{"speed", "hp"},
                        std::vector<const runtime::ClassInfo*>{debugtest::heroClass()});
    EXPECT_EQ(full.toString(), "(variables: [speed,hp] | extensions: [debugtest.Hero])");
    // The text form leaves out the profile's own class, so that is compared separately.
    EXPECT_EQ(full.objectClass, probe);
}

using TrackerWindow = DebugStage;

// Without a close button the window counts as a lasting one: it takes id 0 and raises the counter
// to 1. Its size stays 0 because none was given and no layout has been asked for.
TEST_F(TrackerWindow, ATitleAloneMakesAnUnsizedResizableWindowWithASavedEntry) {
    auto t = place(std::make_shared<Tracker>("t"));
    EXPECT_NE(t->_handle, nullptr);
    EXPECT_EQ(t->_closeButton, nullptr);
    EXPECT_EQ(t->_width, 0);
    EXPECT_EQ(t->_height, 0);
    EXPECT_EQ(t->_id, 0);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 1);
    EXPECT_TRUE(t->get_visible());
}
