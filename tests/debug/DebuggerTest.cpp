// The debugger over a running game: its keys, its windows and their layouts, the bar's buttons, and
// what the log, watch, console and trackers show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DebuggerScene.h"
#include "Probe.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "runtime/Trace.h"
#include "tovrina/TovGame.h"
#include "tovrina/util/TovSave.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/completion/CompletionList.h"
#include "tovrina/system/debug/console/Console.h"
#include "tovrina/system/debug/log/Log.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/debug/stats/Stats.h"
#include "tovrina/system/debug/watch/Tracker.h"
#include "tovrina/system/debug/watch/TrackerProfile.h"
#include "tovrina/system/debug/watch/Watch.h"
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"
#include "tovrina/system/ui/TovSystemButton.h"

using debugtest::DebuggerScene;
using debugtest::Probe;
using tovrina::TovG;
using tovrina::system::debug::TovDebuggerLayout;
using tovrina::system::debug::Window;
using tovrina::system::debug::watch::WatchRow;
using Rows = std::vector<WatchRow>;

namespace {

// Runs the debugger inside a stepped headless game and reads back what its windows hold. Input
// goes in as keys and clicks in stage pixels or as calls on the front ends, and a frame step then
// lets the windows take up the new values. The overlay does not exist until something makes the
// debugger visible, so tests toggle it before reaching into a window. Rectangles, log texts and
// watch rows are compared as plain values, and the windows' saved visibility is read from the
// stored settings.
struct Box {
    double x, y, w, h;
};
Box boxOf(const Window& w) {
    return {w.get_x(), w.get_y(), static_cast<double>(w._width), static_cast<double>(w._height)};
}

std::vector<std::string> logTexts() {
    std::vector<std::string> out;
    for (const auto& e : TovG::log->entries) out.push_back(e.text);
    return out;
}

}  // namespace

TEST_F(DebuggerScene, TheToggleKeysShowAndHideTheDebuggerOverTheGame) {
    int changes = 0;
    // Counts both directions: the two toggles below, one with each key, bring it to 2.
    TovG::debugger->visibilityChanged.add(tovrina::util::TovListener<>([&] { changes++; }));
    hb->step();
    EXPECT_EQ(overlay(), nullptr);  // nothing is built, and nothing saved, until it is needed
    EXPECT_TRUE(TovG::save->data.field("windowSettings").isNull());

    toggle();
    auto o = overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(TovG::debugger->visible);
    EXPECT_TRUE(o->get_visible());
    // The system cursor is turned on with the debugger and off again when it closes.
    EXPECT_TRUE(hb->cursorCalls().back());
    for (Window* w : std::vector<Window*>{o->log.get(), o->watch.get(), o->stats.get(), o->console.get()})
        EXPECT_TRUE(w->get_visible()) << w->_id;
    // A window's id is also its index in the saved visibility list, so the order in which the
    // windows are built decides which saved flag belongs to which.
    EXPECT_EQ(o->log->_id, 0);
    EXPECT_EQ(o->console->_id, 3);
    // The saved list has a fixed ten places, more than the four windows made here.
    EXPECT_EQ(savedSettings().length(), 10u);
    // Over the cameras, under the cursor.
    auto* game = TovG::game;
    // The overlay sits directly beneath the input container, which is what puts it under the
    // cursor.
    EXPECT_EQ(game->getChildIndex(o), game->getChildIndex(game->_inputContainer) - 1);

    tap(220, '\\');
    EXPECT_FALSE(TovG::debugger->visible);
    EXPECT_FALSE(o->get_visible());
    EXPECT_FALSE(hb->cursorCalls().back());
    EXPECT_EQ(changes, 2);
}

TEST_F(DebuggerScene, LayoutsKeepTheWindowsOnTheStageBelowTheBarAndApart) {
    toggle();
    auto o = overlay();
    const std::vector<Window*> windows{o->log.get(), o->watch.get(), o->stats.get(), o->console.get()};
    for (auto layout : {TovDebuggerLayout::STANDARD, TovDebuggerLayout::MICRO, TovDebuggerLayout::BIG,
                        TovDebuggerLayout::TOP, TovDebuggerLayout::LEFT, TovDebuggerLayout::RIGHT}) {
        TovG::debugger->setLayout(layout);
        SCOPED_TRACE(tovrina::system::debug::toString(layout));
        for (size_t i = 0; i < windows.size(); ++i) {
            Box a = boxOf(*windows[i]);
            EXPECT_GE(a.x, 0);
            // The bar takes the top 15 pixels of the stage, and no layout may place a window under
            // it.
            EXPECT_GE(a.y, 15);
            EXPECT_LE(a.x + a.w, 480);
            EXPECT_LE(a.y + a.h, 512);
            // Starting at `i + 1` compares each pair once and keeps a window from being tested
            // against itself.
            for (size_t j = i + 1; j < windows.size(); ++j) {
                Box b = boxOf(*windows[j]);
                // Two boxes are apart when one ends at or before the start of the other on either
                // axis, so windows that merely touch pass.
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
    TovG::debugger->setLayout(TovDebuggerLayout::STANDARD);
    struct Expected {
        Window* window;
        Box box;
    };
    // The numbers follow from a 2-pixel gap. The console is 480 - 4 = 476 wide and starts at 512 -
    // 2 - 35 = 475, and the log ends a gap above it, at 475 - 2 - 128 = 345. Log and watch share
    // the width, (480 - 6) / 2 = 237 each, and the stats window starts a gap below the bar, at 17.
    for (const auto& e :
         {Expected{o->console.get(), {2, 475, 476, 35}}, Expected{o->log.get(), {2, 345, 237, 128}},
          Expected{o->watch.get(), {241, 345, 237, 128}}, Expected{o->stats.get(), {328, 17, 150, 55}}}) {
        Box b = boxOf(*e.window);
        EXPECT_EQ(b.x, e.box.x);
        EXPECT_EQ(b.y, e.box.y);
        EXPECT_EQ(b.w, e.box.w);
        EXPECT_EQ(b.h, e.box.h);
    }
    EXPECT_EQ(tovrina::system::debug::toString(TovDebuggerLayout::RIGHT), "TovDebuggerLayout.RIGHT");

    // A new stage size: the windows follow, and the overlay still covers the stage from its corner.
    hb->resize(640, 512);
    hb->step();
    // The same gap on both sides of the new width: 640 - 4 = 636.
    EXPECT_EQ(o->console->_width, 636);
    // The game itself may be shifted on the stage, and the overlay is its child, so it needs the
    // opposite offset to start at the stage's corner.
    EXPECT_EQ(o->get_x(), -TovG::game->get_x());
}

TEST_F(DebuggerScene, ABarButtonHidesItsWindowAndTheSaveRemembers) {
    toggle();
    auto o = overlay();
    const auto& button = *o->watchButton;
    EXPECT_FALSE(button.toggled);
    // Buttons are clicked 5 pixels inside their corner, so the pointer is still over the button
    // when its look is checked.
    click(button.get_x() + 5, button.get_y() + 5);
    EXPECT_FALSE(o->watch->get_visible());
    EXPECT_TRUE(button.toggled);
    EXPECT_DOUBLE_EQ(button.get_alpha(), 0.3);  // toggled, whatever the hovering did
    // Index 1 is the watch window's id. The log's flag at index 0 shows that hiding one window
    // leaves its neighbour's setting alone.
    EXPECT_FALSE(savedSettings().at(1).asBool());
    EXPECT_TRUE(savedSettings().at(0).asBool());

    // The debug-drawing button follows the four window buttons and flips the flag.
    int changes = 0;
    TovG::debugger->drawDebugChanged.add(tovrina::util::TovListener<>([&] { changes++; }));
    const auto& consoleButton = *o->consoleButton;
    // The drawing button has no name to reach it by here, so it is found 16 pixels to the right of
    // the console's.
    click(consoleButton.get_x() + 16 + 5, consoleButton.get_y() + 5);
    EXPECT_TRUE(TovG::debugger->drawDebug);
    EXPECT_EQ(changes, 1);

    // Added buttons go to their group; removing one takes it off the bar.
    int clicks = 0;
    auto right = TovG::debugger->addButton(tovrina::util::TovHorizontalAlign::RIGHT,
                                           std::make_shared<platform::display::BitmapData>(11, 11), [&] { clicks++; });
    ASSERT_NE(right, nullptr);
    // The right-hand group ends 5 pixels from the stage's edge, and the button is 11 wide: 480 - 5
    // - 11 = 464.
    EXPECT_EQ(right->get_x(), 480 - 5 - 11);
    click(right->get_x() + 5, right->get_y() + 5);
    EXPECT_EQ(clicks, 1);
    TovG::debugger->removeButton(right.get());
    EXPECT_EQ(right->get_parent(), nullptr);
}

TEST_F(DebuggerScene, WatchedValuesAreReadEveryFrame) {
    // Fields are looked up by name at run time, so the probe's class has to be registered before
    // anything can be watched.
    debugtest::registerProbe();
    auto probe = std::make_shared<Probe>();
    TovG::watch->add(probe, "speed");
    TovG::watch->add(probe, "hp", "health");
    // The same object and field are already watched, so this line is dropped and the first label,
    // "health", stays.
    TovG::watch->add(probe, "hp", "again");  // watched once
    TovG::watch->add(probe, "nothing");
    TovG::watch->addQuick("quick", 1.23456);
    // The expression below finds "p" through the console's registered objects, not through the
    // watch list.
    TovG::console->registerObject("p", probe);
    TovG::watch->addExpression("p.speed", "expr");
    toggle();
    auto& watch = *overlay()->watch;
    // A field that does not exist shows "?" instead of being refused, and numbers are rounded to
    // three decimals: 1.23456 becomes 1.235. Rows keep the order in which they were added.
    EXPECT_EQ(watch.shownRows(),
              (Rows{{"speed", "1.5"}, {"health", "5"}, {"nothing", "?"}, {"quick", "1.235"}, {"expr", "1.5"}}));
    probe->speed = 2.25;
    probe->hp = 4;
    hb->step();
    EXPECT_EQ(watch.shownRows()[0], (WatchRow{"speed", "2.25"}));
    EXPECT_EQ(watch.shownRows()[1], (WatchRow{"health", "4"}));
    EXPECT_EQ(watch.shownRows()[4], (WatchRow{"expr", "2.25"}));

    TovG::watch->remove(probe.get(), "nothing");
    TovG::watch->addQuick("quick", runtime::Value("text"));
    // Neither the watch nor the console keeps the probe alive. Its field rows disappear, while the
    // expression is just a text and stays, now reading "?".
    probe.reset();  // the lines of an object that is gone go too
    hb->step();
    EXPECT_EQ(watch.shownRows(), (Rows{{"quick", "text"}, {"expr", "?"}}));

    TovG::watch->addMouse();
    hb->mouseMove(100, 60);
    hb->step();
    // The mouse is shown in game coordinates, half the stage's pixels: 100, 60 becomes 50, 30.
    EXPECT_EQ(watch.shownRows().back(), (WatchRow{"mouse", "50, 30"}));
    TovG::watch->removeMouse();
    TovG::watch->removeQuick("quick");
    TovG::watch->removeExpression("expr");
    hb->step();
    EXPECT_TRUE(watch.shownRows().empty());
}

TEST_F(DebuggerScene, TheLogShowsEveryStyleAndTheWarningsOpenTheDebugger) {
    using tovrina::system::debug::log::LogStyle;
    hb->step();
    TovG::log->add("plain");
    EXPECT_EQ(overlay(), nullptr);
    TovG::log->notice("n");
    TovG::log->advanced("typed", LogStyle::CONSOLE);
    EXPECT_FALSE(TovG::debugger->visible);
    // The first message here that makes the debugger visible; the plain, notice and console styles
    // before it leave it closed.
    TovG::log->warn("w");  // opens the debugger and beeps
    EXPECT_TRUE(TovG::debugger->visible);
    // Counted before the error below is logged, so the one living sound belongs to the warning.
    EXPECT_EQ(TovG::sound->list->countLiving(), 1);
    TovG::log->error(3);
    TovG::log->advanced("once", LogStyle::NOTICE, true);
    // The last argument asks for the message to be logged once, so this repeat adds no entry.
    TovG::log->advanced("once", LogStyle::NOTICE, true);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"plain", "[NOTICE] n", "> typed", "[WARNING] w", "[ERROR] 3",
                                                    "[NOTICE] once"}));
    const uint32_t colors[] = {0xFFFFFF, 0x5CF878, 0x5A96FA, 0xD9F85C, 0xFF8888, 0x5CF878};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TovG::log->entries[i].color, colors[i]) << i;

    // The window shows them one per line, each line in its colour.
    hb->step();
    auto& text = *overlay()->log->text();
    EXPECT_EQ(text.get_text(), "plain\n[NOTICE] n\n> typed\n[WARNING] w\n[ERROR] 3\n[NOTICE] once");
    EXPECT_EQ(text.getTextFormat(0, 5).color, 0xFFFFFFu);
    // "plain" and its line break take positions 0 to 5, so the ten characters of the notice run
    // from 6 up to 16.
    EXPECT_EQ(text.getTextFormat(6, 16).color, 0x5CF878u);

    // A callback runs with its message; a changed style applies to later messages.
    int called = 0;
    // The style is an object shared by all plain messages, and the callback refers to a local
    // variable. It has to be taken off again before the 250 messages below and before this test
    // returns.
    LogStyle::NORMAL->callbackFunction = [&] { called++; };
    TovG::log->add("x");
    EXPECT_EQ(called, 1);
    LogStyle::NORMAL->callbackFunction = nullptr;

    // Only the newest messages are kept.
    for (int i = 0; i < 250; ++i) TovG::log->add(i);
    EXPECT_EQ(TovG::log->entries.size(), tovrina::system::frontEnds::LogFrontEnd::MAX_LOG_LINES);
    EXPECT_EQ(TovG::log->entries.back().text, "249");
    TovG::log->clear();
    hb->step();
    EXPECT_EQ(text.get_text(), "");

    // Redirected traces land in the log instead of the standard output.
    testing::internal::CaptureStdout();
    // Redirection is switched off again before the checks, so that later traces go to the standard
    // output as usual. The log was cleared above, which leaves the trace as its sole entry.
    TovG::log->set_redirectTraces(true);
    runtime::trace("Game.cpp", 7, "traced");
    TovG::log->set_redirectTraces(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Game.cpp:7: traced"}));
}

TEST_F(DebuggerScene, TheConsoleRunsTypedCommandsWithCompletion) {
    debugtest::registerProbe();
    auto probe = std::make_shared<Probe>();
    int healed = 0;
    TovG::console->registerFunction("heal", [&] { healed++; });
    TovG::console->registerObject("p", probe);
    // An object adds its own name and one name for each registered field, and these names are what
    // completion chooses from.
    EXPECT_EQ(TovG::console->commandNames(), (std::vector<std::string>{"heal", "p", "p.hp", "p.speed"}));

    toggle();
    auto& console = *overlay()->console;
    // 25 pixels down falls in the lower part of the 35-pixel console, where a click gives it the
    // keyboard.
    click(console.get_x() + 100, console.get_y() + 25);
    EXPECT_TRUE(console.hasFocus());
    EXPECT_TRUE(TovG::vcr->paused);  // the game waits while the console has the keyboard
    // A letter's key code is that of its capital: 'h' gives 7 + 65 = 72. The character travels
    // separately, as the second argument.
    for (char c : std::string("he")) tap(c - 'a' + 65, static_cast<uint32_t>(c));
    EXPECT_EQ(console.input, "he");
    ASSERT_TRUE(console.completionList->get_visible());
    EXPECT_EQ(*console.completionList->items, (std::vector<std::string>{"heal"}));
    // While the list is open Enter belongs to it: the input is completed but not run, so `healed`
    // is still 0 and a second Enter is needed.
    tap(13, 13);  // takes the completion
    EXPECT_EQ(console.input, "heal");
    EXPECT_EQ(healed, 0);
    tap(13, 13);  // runs it
    EXPECT_EQ(healed, 1);
    EXPECT_EQ(console.input, "");

    // The extra "x" leaves no match; Backspace then restores "p.hp", a name the list does hold.
    for (char c : std::string("p.hpx")) tap(c == '.' ? 190 : c - 'a' + 65, static_cast<uint32_t>(c));
    tap(8, 8);    // Backspace
    // Escape works in two stages: the first press closes the list, and the one after the command
    // gives up the keyboard and lets the game run again.
    tap(27, 27);  // closes the completion list only
    EXPECT_TRUE(console.hasFocus());
    tap(13, 13);
    tap(27, 27);  // gives the keyboard back
    EXPECT_FALSE(console.hasFocus());
    EXPECT_FALSE(TovG::vcr->paused);

    TovG::console->runCommand(" p.speed = 4 ");
    TovG::console->runCommand("p");
    TovG::console->runCommand("p.level");
    TovG::console->runCommand("p.hp = many");
    TovG::console->runCommand("nope");
    EXPECT_EQ(probe->speed, 4);
    // Each command is echoed with "> ", trimmed of outer spaces, before its result. Errors go to
    // the same log, so a bad command leaves two lines, and "heal" leaves just its echo because it
    // prints nothing.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{
                              "> heal", "> p.hp", "p.hp = 5", "> p.speed = 4", "p.speed = 4", "> p",
                              "p: speed: 4, hp: 5", "> p.level", "[ERROR] Unknown field: p.level", "> p.hp = many",
                              "[ERROR] Cannot set p.hp to many", "> nope", "[ERROR] Unknown command: nope"}));
}

TEST_F(DebuggerScene, TrackersFollowTheirObjectUntilItIsGone) {
    using tovrina::system::debug::watch::TrackerProfile;
    const auto* probeClass = debugtest::registerProbe();
    TovG::debugger->addTrackerProfile(std::make_shared<TrackerProfile>(probeClass, std::vector<std::string>{"speed"}));
    // The hero's profile extends the probe's. Inherited fields come first and a field named in
    // both is listed once, hence "speed" and then "level" below.
    TovG::debugger->addTrackerProfile(
        std::make_shared<TrackerProfile>(debugtest::heroClass(), std::vector<std::string>{"level", "speed"},
                                         std::vector<const runtime::ClassInfo*>{probeClass}));

    auto hero = std::make_shared<debugtest::Hero>();
    auto tracker = TovG::debugger->track(hero);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->_title->get_text(), "Hero");
    EXPECT_TRUE(tracker->_closable);
    EXPECT_EQ(tracker->shownRows(), (Rows{{"speed", "1.5"}, {"level", "3"}}));
    hero->level = 4;
    hb->step();
    EXPECT_EQ(tracker->shownRows()[1], (WatchRow{"level", "4"}));
    // The tracker does not own its object, so this frees the hero, and the next step finds it gone
    // and removes the window.
    hero.reset();
    hb->step();
    EXPECT_TRUE(overlay()->trackers().empty());
    // The local pointer still holds the window, so its lost parent can be checked after the
    // overlay has let it go.
    EXPECT_EQ(tracker->get_parent(), nullptr);

    // A class without a profile is reported, and nothing opens.
    struct Untracked {
        virtual ~Untracked() = default;
    };
    EXPECT_EQ(TovG::debugger->track(std::make_shared<Untracked>(), "thing"), nullptr);
    EXPECT_EQ(TovG::log->entries.back().text, "[ERROR] Could not find a tracker profile for objects of class 'thing'.");

    // A closed tracker leaves the overlay at the next frame.
    auto probe = std::make_shared<Probe>();
    auto second = TovG::debugger->track(probe, "probe");
    second->close();
    hb->step();
    EXPECT_TRUE(overlay()->trackers().empty());
}
