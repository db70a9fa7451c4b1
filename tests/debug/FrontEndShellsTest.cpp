// The log, watch, console, debugger and replay front ends over a running game. The debugger overlay
// is not part of the program, so every operation takes its arguments and leaves the picture, the
// display list, the sounds, the cursor, the save record and the trace output as they were; a few
// only store a value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"
#include "support/CatalogueGame.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/debug/watch/TrackerProfile.h"
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"
#include "tovrina/util/TovSave.h"

using tovrina::TovG;
using tovrina::system::debug::TovDebuggerLayout;
using tovrina::system::debug::log::LogStyle;
using tovrina::system::debug::watch::TrackerProfile;

namespace {

// Calls the log, watch, console and debugger front ends inside a running catalogue game and checks
// that nothing else in the game moves. observe() folds the reachable state into one string; a test
// takes it once, acts, runs a frame and compares again, so a single equality covers picture,
// display list, sound, save and flags. Printed text is not in that string, so standard output is
// captured beside it. The last test turns to the trace redirection, which decides whether traced
// lines are printed.
struct FrontEndShells : testsupport::CatalogueGame {
    testsupport::TempDataFolder data;  // made before the game binds its save record

    // Everything an operation of these front ends could have reached, as text.
    std::string observe() const {
        const auto& picture = hb->picture();
        // The explicit length matters: pixel bytes can be zero, and a string built from the
        // pointer alone would end at the first of them.
        std::string pixels(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size() * 4);
        // Hashing turns the picture into one number, so a failed comparison prints a short line
        // whose labels tell which part of the state changed.
        return std::to_string(std::hash<std::string>()(pixels)) +
               " stage:" + std::to_string(platform::Lib::current()->get_numChildren()) +
               " game:" + std::to_string(TovG::game->get_numChildren()) +
               " cursor:" + std::to_string(hb->cursorCalls().size()) +
               " sounds:" + std::to_string(TovG::sound->list->countLiving()) +
               " muted:" + std::to_string(TovG::sound->muted) + " volume:" + std::to_string(TovG::sound->get_volume()) +
               " saved:" + std::to_string(!TovG::save->data.field("windowSettings").isNull()) +
               " debugger:" + std::to_string(TovG::debugger->visible) + std::to_string(TovG::debugger->drawDebug) +
               " vcr:" + std::to_string(TovG::vcr->paused) + std::to_string(TovG::vcr->stepRequested);
    }
};

}  // namespace

// A frame follows each operation, so an effect that waits for the next update or draw is caught
// too. The comparison is with the state before the first operation; a lasting effect therefore
// fails the later entries as well, and the first name reported is the one to look at.
TEST_F(FrontEndShells, EveryOperationTakesItsArgumentsAndDoesNothing) {
    // Registering Probe makes "speed" a field known by name, so the watch and tracker calls below
    // get arguments that a working overlay could use.
    const auto* probeClass = debugtest::registerProbe();
    auto probe = std::make_shared<debugtest::Probe>();
    // Shared by the style's callback, the console function and the debugger button. One counter is
    // enough, because none of them may be called.
    int called = 0;
    // A style that would beep, open the console and call back.
    auto loud = std::make_shared<LogStyle>("[LOUD] ", "FF0000", 20, true, true, true, "tovrina/sounds/beep", true,
                                           [&] { called++; });
    auto profile = std::make_shared<TrackerProfile>(probeClass, std::vector<std::string>{"speed"});
    auto icon = std::make_shared<platform::display::BitmapData>(11, 11);
    // Order matters here: the watch removals come after the additions they undo. The lambdas that
    // capture take the locals by reference, so they must run before this test returns.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"log.add", [] { TovG::log->add("x"); }},
        {"log.warn", [] { TovG::log->warn("x"); }},
        {"log.error", [] { TovG::log->error(3); }},
        {"log.notice", [] { TovG::log->notice("x"); }},
        {"log.advanced", [&] { TovG::log->advanced("x", loud, true); }},
        {"log.advanced, a predefined style", [] { TovG::log->advanced("x", LogStyle::WARNING); }},
        {"log.clear", [] { TovG::log->clear(); }},
        {"log.processTraceData", [] { TovG::log->processTraceData("Game.cpp:1: x"); }},
        {"watch.add", [&] { TovG::watch->add(probe.get(), "speed", "s"); }},
        {"watch.remove", [&] { TovG::watch->remove(probe.get(), "speed"); }},
        {"watch.addQuick", [] { TovG::watch->addQuick("q", 1.5); }},
        {"watch.removeQuick", [] { TovG::watch->removeQuick("q"); }},
        {"watch.addExpression", [] { TovG::watch->addExpression("p.speed", "e"); }},
        {"watch.removeExpression", [] { TovG::watch->removeExpression("e"); }},
        {"watch.addMouse", [] { TovG::watch->addMouse(); }},
        {"watch.removeMouse", [] { TovG::watch->removeMouse(); }},
        {"console.registerFunction", [&] { TovG::console->registerFunction("f", [&] { called++; }); }},
        {"console.registerObject", [&] { TovG::console->registerObject("p", probe.get()); }},
        {"console.registerClass", [&] { TovG::console->registerClass(probeClass); }},
        {"debugger.setLayout", [] { TovG::debugger->setLayout(TovDebuggerLayout::BIG); }},
        {"debugger.resetLayout", [] { TovG::debugger->resetLayout(); }},
        {"debugger.addButton",
         [&] {
             // The result is null even for valid arguments, so a caller has no button to keep and
             // must test the result before using it.
             EXPECT_EQ(TovG::debugger->addButton(
                           tovrina::util::TovHorizontalAlign::RIGHT, icon, [&] { called++; }, true, true),
                       nullptr);
         }},
        {"debugger.track", [&] { TovG::debugger->track(probe.get(), "probe"); }},
        {"debugger.addTrackerProfile", [&] { TovG::debugger->addTrackerProfile(profile); }},
        {"debugger.removeButton", [] { TovG::debugger->removeButton(nullptr, true); }},
    };
    // The first frame comes before the snapshot, so the picture being compared has already been
    // drawn once with the game running.
    hb->step();
    const std::string before = observe();
    // Capturing begins after that frame, so only the operations and the frames that follow them
    // can add output. The capture has to be ended by GetCapturedStdout before another can start.
    testing::internal::CaptureStdout();
    for (const auto& [name, operation] : operations) {
        operation();
        hb->step();
        EXPECT_EQ(observe(), before) << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(called, 0);
    // The calls above, setLayout among them, have left these three settings as they are expected
    // here.
    EXPECT_TRUE(TovG::console->autoPause);
    EXPECT_EQ(TovG::debugger->precision, 3);
    EXPECT_EQ(TovG::debugger->toggleKeys, (std::vector<int32_t>{192, 220}));
}

// Each setter returns the value it stored and the field shows it at once, but a listener on the
// two signals is not told.
TEST_F(FrontEndShells, TheDebuggerFlagsAreStoredWithoutASignal) {
    int signals = 0;
    TovG::debugger->visibilityChanged.add(tovrina::util::TovListener<>([&] { signals++; }));
    TovG::debugger->drawDebugChanged.add(tovrina::util::TovListener<>([&] { signals++; }));
    hb->step();
    const std::string before = observe();
    // The repeated true covers setting a value that is already held. Ending with false matters:
    // both flags are part of observe(), so a final true would make the last comparison fail.
    for (bool value : {true, true, false}) {
        EXPECT_EQ(TovG::debugger->set_visible(value), value);
        EXPECT_EQ(TovG::debugger->visible, value);
        EXPECT_EQ(TovG::debugger->set_drawDebug(value), value);
        EXPECT_EQ(TovG::debugger->drawDebug, value);
        hb->step();
    }
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(observe(), before);  // no overlay, no cursor
}

// Lines traced during redirection are lost, not queued: the capture holds just the one traced
// after the switch back. The TRACE macro is silenced along with the direct call.
TEST_F(FrontEndShells, RedirectedTracesAreDroppedUntilTheStandardTraceComesBack) {
    testing::internal::CaptureStdout();
    // The setter returns the new value, so the false expected further down reports the state and
    // not a failure.
    EXPECT_TRUE(TovG::log->set_redirectTraces(true));
    EXPECT_TRUE(TovG::log->redirectTraces);
    runtime::trace("Game.cpp", 3, "dropped");
    TRACE("dropped too");
    EXPECT_FALSE(TovG::log->set_redirectTraces(false));
    // Extra values follow the message after a comma without a space, so "shown" with the list
    // holding "a" prints as shown,a.
    runtime::trace("Game.cpp", 4, "shown", {"a"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game.cpp:4: shown,a\n");
}
