/*
 * Drives the whole platform through a backend that has no window. A test installs that backend and
 * creates the platform, then queues input or registers listeners, and calls step to advance one
 * frame by hand. Queued input and timer changes show up only in a step, while full-screen and
 * resize calls on the stage act at once. Lib holds the stage, the current root and the backend as
 * process-wide state, so they must be torn down between tests. Failing callbacks end the process,
 * so those cases run as death tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/ui/Mouse.h"
#include "runtime/Error.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;
using platform::events::Event;

namespace {
// Shuts the platform down after each test, because Lib's state is static and would otherwise leak
// into the next one. The test that expects create to fail without a backend depends on this when
// it runs after others in the same process.
struct LibTest : ::testing::Test {
    void TearDown() override { Lib::shutdown(); }
    // The backend has to be installed before create, which throws without one. By the time this
    // returns, onCreate has already run. The returned pointer is for use within the test body,
    // before TearDown.
    HeadlessBackend* start(const std::function<void()>& onCreate = {}) {
        auto* hb = HeadlessBackend::install();
        Lib::create(onCreate, 480, 512, 60.0, 0, 156, "Title");
        return hb;
    }
};
}  // namespace

TEST_F(LibTest, CreateCallsBackOnceWithTheRootOnTheStageThenFramesAreStepped) {
    int created = 0;
    auto* hb = start([&] {
        ++created;
        ASSERT_TRUE(Lib::current());
        EXPECT_EQ(Lib::current()->get_stage(), Lib::stage());
    });
    // The callback has run inside create, before any step.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(hb->config().title, "Title");
    EXPECT_EQ(hb->config().flags, 156);
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 480);
    EXPECT_EQ(Lib::stage()->get_frameRate(), 60);
    int frames = 0;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    // The clock stands still until a step moves it, so the times below are exact.
    EXPECT_EQ(Lib::getTimer(), 0);
    hb->steps(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Lib::getTimer(), 50);  // 3 × 16.67 ms, floored
    Lib::stage()->set_frameRate(10);
    hb->step();
    // The new rate sets the length of the very next step: 1000 / 10 = 100 ms on top of the 50
    // already counted.
    EXPECT_EQ(Lib::getTimer(), 150);
    EXPECT_EQ(hb->pixel(0, 0), 0xFF000000u);  // the stage colour, black
    EXPECT_EQ(hb->pixel(480, 0), 0u);         // outside the picture
}

// Input is held back until the step, then delivered in the order it was queued, with enterFrame
// last.
TEST_F(LibTest, QueuedEventsComeBeforeTheFrameInOrder) {
    auto* hb = start();
    std::vector<std::string> log;
    auto* stage = Lib::stage();
    for (const char* type : {"keyDown", "keyUp", "focusIn", "focusOut", "resize", "enterFrame", "mouseDown"})
        stage->addEventListener(type, [&log, type](Event& e) {
            // The type is captured by value because the loop variable changes on each pass,
            // whereas the log is shared by reference.
            std::string entry = type;
            if (auto k = dynamic_cast<platform::events::KeyboardEvent*>(&e))
                entry += " " + std::to_string(k->keyCode) + "/" + std::to_string(k->charCode);
            log.push_back(entry);
        });
    hb->focusOut();
    hb->keyDown(90, 122);
    hb->keyUp(90, 122);
    hb->resize(640, 480);
    hb->mouseButton(0, true, 12, 34);
    EXPECT_TRUE(log.empty());  // nothing before the step
    hb->step();
    // focusIn has a listener but is missing here, as nothing queued it.
    EXPECT_EQ(log, (std::vector<std::string>{"focusOut", "keyDown 90/122", "keyUp 90/122", "resize", "mouseDown",
                                             "enterFrame"}));
    EXPECT_EQ(stage->get_stageWidth(), 640);
    EXPECT_EQ(stage->get_mouseX(), 12);

    // Full screen resizes to the screen and back to the window.
    log.clear();
    // Full screen takes its size from here, so this must be set before the display state changes.
    hb->setScreenSize(1920, 1080);
    stage->set_displayState(platform::display::StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(stage->get_stageWidth(), 1920);
    stage->set_displayState(platform::display::StageDisplayState::NORMAL);
    EXPECT_EQ(stage->get_stageHeight(), 480);
    // Each switch sent its resize immediately: no step has run since the log was cleared.
    EXPECT_EQ(log, (std::vector<std::string>{"resize", "resize"}));

    // The game asks for a window size: honoured in a window, not in full screen.
    stage->resize(320, 240);
    EXPECT_EQ(stage->get_stageWidth(), 320);
    stage->set_displayState(platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    stage->resize(100, 100);
    EXPECT_EQ(stage->get_stageWidth(), 1920);
    stage->set_displayState(platform::display::StageDisplayState::NORMAL);
    // The refused 100 x 100 is not remembered for later either: leaving full screen brings back
    // the 320 x 240 granted before it.
    EXPECT_EQ(stage->get_stageHeight(), 240);
}

TEST_F(LibTest, AsynchronousLoadsAreServicedBeforeEachFrameEvent) {
    auto* hb = start();
    std::vector<std::string> log;
    platform::assets::Assets::setPollHook([&] { log.push_back("poll"); });
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
    hb->steps(2);
    // The hook refers to the local log, so it is cleared before the log goes out of scope.
    platform::assets::Assets::setPollHook(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "frame", "poll", "frame"}));
}

TEST_F(LibTest, EachFrameCompositesTheStageIntoThePicture) {
    auto* hb = start();
    auto box = std::make_shared<platform::display::Sprite>();
    box->graphics.beginFill(0xFF0000, 1.0);
    box->graphics.drawRect(0, 0, 10, 10);
    box->graphics.endFill();
    // The square now covers x 100 to 110 and y 0 to 10, so of the pixels read below, 105 lies
    // inside it and 95 on the black stage.
    box->set_x(100);
    Lib::current()->addChild(box);
    hb->step();
    EXPECT_EQ(hb->picture().width, 480);
    EXPECT_EQ(hb->pixel(105, 5), 0xFFFF0000u);
    EXPECT_EQ(hb->pixel(95, 5), 0xFF000000u);
}

// The headless backend keeps a list of each kind of desktop call, so nothing is opened or shown. A
// cursor entry is the requested visibility: false for hide, true for show.
TEST_F(LibTest, DesktopCallsAreRecordedHeadless) {
    auto* hb = start();
    platform::ui::Mouse::hide();
    platform::ui::Mouse::show();
    Lib::getURL("https://example.org");
    Lib::showMessageBox("Error", "text");
    EXPECT_EQ(hb->cursorCalls(), (std::vector<bool>{false, true}));
    EXPECT_EQ(hb->openedUrls(), (std::vector<std::string>{"https://example.org"}));
    // Asserted rather than expected, since the next line indexes the first element.
    ASSERT_EQ(hb->messageBoxes().size(), 1u);
    EXPECT_EQ(hb->messageBoxes()[0].first, "Error");
    // Arguments that xdg-open would read as options, or that hold control characters, never start it.
    EXPECT_FALSE(platform::openUrlExternally("--help"));
    EXPECT_FALSE(platform::openUrlExternally(""));
    EXPECT_FALSE(platform::openUrlExternally("http://a\nb"));
}

// Deliberately skips start, so no backend is installed when create is called.
TEST_F(LibTest, CreateWithoutABackendIsAnError) {
    EXPECT_THROW(Lib::create([] {}, 480, 512, 60.0, 0, 156, "t"), runtime::Error);
}

TEST_F(LibTest, StorageFolderFollowsXdgDataHomeAndStaysInsideIt) {
    // A later setenv may invalidate the pointer that getenv returned, so the text is copied
    // straight away. After that, saved only tells whether the variable was set at all.
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string restore = saved ? saved : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    Lib::setPackage("Tovrina Games", "Brindlemark", "org.example.brindlemark", "0.0.1");
    setenv("XDG_DATA_HOME", "/tmp/data/", 1);
    // The slash at the end of the variable is not doubled.
    EXPECT_EQ(Lib::storageFolder(), "/tmp/data/Tovrina Games/Brindlemark/");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(Lib::storageFolder(), "/home/u/.local/share/Tovrina Games/Brindlemark/");
    // Slashes inside a name become underscores, so neither name can add a folder level: "../.."
    // turns into the single name ".._.." and "a/b" into "a_b".
    Lib::setPackage("../..", "a/b", "x", "1");
    EXPECT_EQ(Lib::storageFolder(), "/home/u/.local/share/.._../a_b/");
    // A name that is exactly ".." gets an underscore in front, and an empty one becomes a lone
    // underscore, so each still makes a real folder of its own.
    Lib::setPackage("..", "", "x", "1");
    EXPECT_EQ(Lib::storageFolder(), "/home/u/.local/share/_../_/");
    setenv("HOME", home.c_str(), 1);
    if (saved) setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// EXPECT_EXIT runs its block in a child process and matches the text against the child's stderr.
// The platform is therefore created inside each block, and the parent's state stays untouched.
// Both runtime::Error and a standard exception lead to exit code 1.
TEST_F(LibTest, AnErrorEscapingACallbackPrintsItAndExitsWithOne) {
    EXPECT_EXIT(
        {
            auto* hb = HeadlessBackend::install();
            Lib::create([] {}, 480, 512, 60.0, 0, 156, "t");
            Lib::stage()->addEventListener(Event::ENTER_FRAME, [](Event&) { throw runtime::Error("Boom in frame"); });
            hb->step();
        },
        ::testing::ExitedWithCode(1), "Boom in frame\n");
    // In the window-ready callback too.
    EXPECT_EXIT(
        {
            HeadlessBackend::install();
            Lib::create([] { throw std::runtime_error("create failed"); }, 480, 512, 60.0, 0, 156, "t");
        },
        ::testing::ExitedWithCode(1), "create failed");
}

// Errors thrown by listeners go first to the root's uncaughtErrorEvents, where preventDefault
// stops the exit. In the death test at the end, the child inherits both listeners, so its step
// throws "handled" again. The ^ in the pattern demands that the output begins with that error and
// not with "handler failed".
TEST_F(LibTest, AnUncaughtErrorListenerCanKeepTheProgramRunning) {
    // The root has no loader info unless one is set, so it is attached as soon as the root exists.
    auto* hb = start([] { Lib::current()->set_loaderInfo(platform::display::LoaderInfo::create(nullptr)); });
    std::string seen;
    Lib::current()->get_loaderInfo()->get_uncaughtErrorEvents()->addEventListener(
        platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, [&](Event& e) {
            seen = static_cast<platform::events::UncaughtErrorEvent&>(e).text;
            e.preventDefault();
        });
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [](Event&) { throw runtime::Error("handled"); });
    hb->step();
    EXPECT_EQ(seen, "handled");
    // The frame still counts as run although one of its listeners threw.
    EXPECT_EQ(hb->framesRun(), 1);
    // A handler that fails itself cannot keep the program running: the original error is reported.
    EXPECT_EXIT(
        {
            Lib::current()->get_loaderInfo()->get_uncaughtErrorEvents()->addEventListener(
                platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR,
                [](Event&) { throw runtime::Error("handler failed"); }, false, 1);
            hb->step();
        },
        ::testing::ExitedWithCode(1), "^handled\n");
}
