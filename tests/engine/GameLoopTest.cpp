/*
 * Tests the game's main loop on a headless backend: start-up, fixed and variable time steps, focus
 * loss, state switches, resets, replay pause and resizing. Frame time goes into a capped
 * accumulator, which is spent in whole update steps before a single drawing pass. Requests to
 * switch state or reset the game are only recorded, then carried out at the start of the next
 * step, so a test must step the backend to see them. The order of events is checked through the
 * shared journal, which tests clear once their set-up is done.
 */
#include "EngineFixture.h"
#include "platform/events/FocusEvent.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovObject.h"
#include "tovrina/input/gamepad/TovGamepadManager.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"

using namespace enginetest;
using namespace tovrina;
using tovrina::util::TovListener;

namespace {

// Writes the game's signals into the journal next to the state callbacks, so one list shows their
// relative order. Call it before boot to catch the start-up signals, or after boot to see just the
// later ones.
void noteSignals() {
    auto& s = *TovG::signals;
    s.preGameReset.add(TovListener<>([] { note("preGameReset"); }));
    s.postGameReset.add(TovListener<>([] { note("postGameReset"); }));
    s.stateSwitched.add(TovListener<>([] { note("stateSwitched"); }));
    s.preStateCreate.add(TovListener<std::shared_ptr<TovState>>([](std::shared_ptr<TovState> st) {
        // The new state is already current and not yet created.
        auto n = std::dynamic_pointer_cast<NotingState>(st);
        note("preStateCreate(" + (n ? n->name : std::string("?")) + (st == TovG::get_state() ? ", current)" : ")"));
    }));
    s.gameStarted.add(TovListener<>([] { note("gameStarted"); }));
    s.gameResized.add(TovListener<int, int>(
        [](int w, int h) { note("gameResized(" + std::to_string(w) + "," + std::to_string(h) + ")"); }));
}

}  // namespace

TEST_F(EngineTest, StartUpCreatesTheFirstStateInsideTheFinalAddChild) {
    noteSignals();
    boot();
    // The entry addChild comes first because putting the game into a document that is not yet on
    // the stage starts nothing. Everything up to gameResized happens while the document is being
    // added to the root, before added is noted.
    EXPECT_EQ(journal(), (std::vector<std::string>{"addChild", "preGameReset", "postGameReset", "stateSwitched",
                                                   "preStateCreate(first, current)", "first.create", "gameStarted",
                                                   "gameResized(480,512)", "added"}));
    auto* stage = TovG::get_stage();
    EXPECT_EQ(stage->get_frameRate(), 60);
    EXPECT_EQ(stage->get_scaleMode(), platform::display::StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->get_align(), platform::display::StageAlign::TOP_LEFT);
    // Children bottom to top: the default camera's sprite, the input container, the post-process layer.
    ASSERT_EQ(game->get_numChildren(), 3);
    EXPECT_EQ(game->getChildAt(0), TovG::camera->flashSprite);
    EXPECT_EQ(game->getChildAt(1), game->_inputContainer);
    EXPECT_EQ(game->getChildAt(2), game->postProcessLayer);
    EXPECT_EQ(TovG::cameras->list->size(), 1u);
    EXPECT_EQ(TovG::camera->width, 240);
    EXPECT_EQ(TovG::camera->height, 256);
}

TEST_F(EngineTest, InitAndResetSetTheGlobals) {
    boot();
    EXPECT_EQ(TovG::width, 240);
    EXPECT_EQ(TovG::height, 256);
    EXPECT_EQ(TovG::initialWidth, 240);
    EXPECT_EQ(TovG::initialHeight, 256);
    EXPECT_EQ(TovG::initialZoom, 1);
    EXPECT_TRUE(TovG::renderTile);
    EXPECT_FALSE(TovG::renderBlit);
    EXPECT_FALSE(TovObject::defaultPixelPerfectPosition);  // follows the blitting path, which is off
    EXPECT_EQ(TovCamera::defaultZoom, 1);
    ASSERT_EQ(TovG::inputs->list.size(), 3u);  // keyboard, mouse, gamepads: the order of every step
    EXPECT_EQ(TovG::inputs->list[0], TovG::keys);
    EXPECT_EQ(TovG::inputs->list[1], TovG::mouse);
    EXPECT_EQ(TovG::inputs->list[2], TovG::gamepads);
    // The world bounds reach 10 pixels past the screen on each side: 240 + 20 = 260 wide and 256 +
    // 20 = 276 high.
    EXPECT_EQ(TovG::worldBounds->x, -10);
    EXPECT_EQ(TovG::worldBounds->y, -10);
    EXPECT_EQ(TovG::worldBounds->width, 260);
    EXPECT_EQ(TovG::worldBounds->height, 276);
    EXPECT_EQ(TovG::worldDivisions, 6);
}

TEST_F(EngineTest, ZeroSizeTakesTheStageSize) {
    // A width or height of zero is filled from the 480 by 512 window that boot opens.
    boot(60, 60, 0, 0);
    EXPECT_EQ(TovG::width, 480);
    EXPECT_EQ(TovG::height, 512);
}

TEST_F(EngineTest, TimingFieldsFollowTheFrameRates) {
    boot();
    EXPECT_EQ(game->_stepMS, 16.666666666666668);
    EXPECT_EQ(game->_stepSeconds, 0.016666666666666666);
    // The cap is two drawing frames less one millisecond: 2000 / 60 - 1 = 32.33. It stays just
    // under two steps of 16.67, so at equal rates a frame cannot run two.
    EXPECT_EQ(game->_maxAccumulation, 32.333333333333336);

    TovG::set_updateFramerate(30);  // a step longer than the cap raises the cap
    EXPECT_EQ(game->_stepMS, 33.333333333333336);
    EXPECT_EQ(game->_maxAccumulation, 33.333333333333336);

    // The two setters treat a negative rate differently. Both return the argument, but drawing
    // stores 60 while updating stores -60 and takes only the step length from its size, 1000 / 60.
    EXPECT_EQ(TovG::set_drawFramerate(-60), -60);
    EXPECT_EQ(TovG::drawFramerate, 60);
    EXPECT_EQ(TovG::get_stage()->get_frameRate(), 60);
    EXPECT_EQ(TovG::set_updateFramerate(-60), -60);
    EXPECT_EQ(TovG::updateFramerate, -60);
    EXPECT_EQ(game->_stepMS, 16.666666666666668);
}

TEST_F(EngineTest, StepsPerFrame) {
    // One case of the table. The frames run in turn on the same accumulator, so steps needs one
    // entry for each entry of frameMs, and leftOver is what remains after the last frame.
    struct Row {
        int update, draw;
        double startAccumulator;
        std::vector<int> frameMs;
        std::vector<int> steps;
        double leftOver;
    };
    // In the third case, 50 is cut to 32.33 and one step leaves 15.67; adding 16 gives 31.67, and
    // another step leaves 15. In the fifth, 40 gives two steps and leaves 6.67; adding 100 is cut
    // to 65.67, and three steps leave 15.67.
    const std::vector<Row> rows = {
        // At 60/60 the cap (32.33 ms) allows one step per frame: a late frame slows the game down.
        {60, 60, 0, {0, 10, 5}, {0, 0, 0}, 15},
        {60, 60, 0, {17}, {1}, 17 - 16.666666666666668},
        {60, 60, 0, {50, 16}, {1, 1}, 15},
        {60, 60, 0, {1000}, {1}, 32.333333333333336 - 16.666666666666668},
        // Drawing at 30: the cap is 65.67 ms, so up to three steps.
        {60, 30, 0, {40, 100}, {2, 3}, 65.66666666666667 - 3 * 16.666666666666668},
        // Updating at 30 with drawing at 60: the cap is raised to one step.
        {30, 60, 0, {20, 20}, {0, 1}, 0},
    };
    boot();
    countFrames();
    for (const auto& row : rows) {
        TovG::set_updateFramerate(row.update);
        TovG::set_drawFramerate(row.draw);
        // Boot leaves a full step in the accumulator and each case leaves a remainder, so the
        // start value is set here after the rates.
        game->_accumulator = row.startAccumulator;
        for (size_t i = 0; i < row.frameMs.size(); ++i) {
            steps = 0;
            hb->step(row.frameMs[i]);
            EXPECT_EQ(steps, row.steps[i]) << row.update << "/" << row.draw << " frame " << i;
        }
        // Repeated subtraction of 16.67 gathers rounding error, so this comparison needs a
        // tolerance.
        EXPECT_NEAR(game->_accumulator, row.leftOver, 1e-9) << row.update << "/" << row.draw;
    }
}

TEST_F(EngineTest, FrameTimeStaysRightWhenTheMillisecondClockWraps) {
    boot();
    int32_t clock = 2147483647 - 20;  // 24.8 days after the program started
    game->getTimer = [&clock] { return clock; };
    // This frame takes in the jump to the replaced clock, so its elapsed time is not checked.
    hb->step();
    for (int i = 0; i < 3; ++i) {  // the 32-bit clock wraps during the second of these frames
        // Starting from 2147483627, the first addition gives 2147483644 and the second wraps to
        // -2147483635. The difference must wrap as well, or the second frame would see a huge
        // negative time instead of 17.
        clock = runtime::addInt32(clock, 17);
        hb->step();
        EXPECT_EQ(game->_elapsedMS, 17) << "frame " << i;
    }
}

TEST_F(EngineTest, FirstFrameRunsOneStepAndEachFrameDrawsOnce) {
    boot();
    countFrames();
    // The accumulator starts with one whole step, so even a short first frame updates: 16.67 + 5
    // pays for one step and leaves 5, which is too little for the next frame of 0 ms.
    EXPECT_EQ(game->_accumulator, 16.666666666666668);
    hb->step(5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(draws, 1);
    hb->step(0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(draws, 2);  // drawn even without a step
}

TEST_F(EngineTest, ElapsedWithTimeScaleAndWithoutFixedSteps) {
    boot();
    std::vector<double> seen;
    TovG::signals->preUpdate.add(TovListener<>([&] { seen.push_back(TovG::elapsed); }));
    // The scale changes the elapsed time that a step reports, not the number of steps.
    TovG::timeScale = 0.5;
    hb->step(17);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0.5 * 0.016666666666666666);

    seen.clear();
    // Without fixed steps, each frame runs one update with the real frame time in seconds, so 40
    // ms gives 0.04 and 500 ms is cut to 0.1.
    TovG::fixedTimestep = false;
    TovG::timeScale = 1;
    hb->step(40);
    hb->step(500);  // capped at maxElapsed
    EXPECT_EQ(seen, (std::vector<double>{0.04, 0.1}));
}

TEST_F(EngineTest, FocusLossPausesEverythingAndTheFirstFocusInIsIgnored) {
    boot();
    countFrames();
    std::vector<std::string> focus;
    TovG::signals->focusLost.add(TovListener<>([&] { focus.push_back("lost"); }));
    TovG::signals->focusGained.add(TovListener<>([&] { focus.push_back("gained"); }));
    hb->keyDown(90, 'z');
    hb->step();
    ASSERT_TRUE(TovG::keys->checkStatus(90, 2));

    hb->focusOut();
    // This frame lets the pause settle before the baselines are read. From here on, ticks must
    // keep counting while the accumulator stands still.
    hb->step(16);
    double accumulator = game->_accumulator;
    steps = draws = 0;
    int ticks = game->ticks;
    hb->step(100);
    hb->step(100);
    EXPECT_EQ(steps + draws, 0);
    EXPECT_EQ(game->ticks, ticks + 200);
    EXPECT_EQ(TovG::get_stage()->get_frameRate(), 10);
    EXPECT_FALSE(TovG::keys->checkStatus(90, 1) || TovG::keys->checkStatus(90, 2));  // released

    hb->focusIn();  // the first focus-in after start-up is ignored: still paused
    hb->step(100);
    EXPECT_EQ(steps + draws, 0);
    EXPECT_EQ(TovG::get_stage()->get_frameRate(), 10);

    hb->focusIn();
    hb->step(10);  // resumes from the old accumulator plus this frame, not the time away
    // A paused accumulator holds less than one step, so adding 10 reaches neither the cap nor a
    // second step. If it held 15, the sum of 25 would run one step and leave about 8.33.
    EXPECT_EQ(game->_accumulator, accumulator + 10 - (accumulator + 10 >= game->_stepMS ? game->_stepMS : 0));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(TovG::get_stage()->get_frameRate(), 60);
    EXPECT_EQ(focus, (std::vector<std::string>{"lost", "gained"}));
}

TEST_F(EngineTest, WithoutAutoPauseFocusLossOnlyTells) {
    boot();
    countFrames();
    // The loss is still recorded in _lostFocus, but steps, drawing, frame rate and held keys carry
    // on as before.
    TovG::autoPause = false;
    hb->keyDown(90, 'z');
    hb->focusOut();
    hb->step();
    hb->step();
    EXPECT_TRUE(game->_lostFocus);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(TovG::get_stage()->get_frameRate(), 60);
    EXPECT_TRUE(TovG::keys->checkStatus(90, 1));  // still held
}

TEST_F(EngineTest, OneStateSwitchThroughTheSignals) {
    boot();
    noteSignals();
    auto next = std::make_shared<NotingState>("next");
    // Holding the old camera keeps the object alive after the switch, so its exists flag can be
    // read at the end.
    std::shared_ptr<TovCamera> oldCamera = TovG::camera;
    bool inputsResetBeforeSignal = false;
    hb->keyDown(90, 'z');
    hb->step();
    TovG::signals->stateSwitched.add(TovListener<>([&] {
        // The key is down with no key-up sent, so only the input reset can have cleared it by the
        // time this signal is raised.
        inputsResetBeforeSignal = !TovG::keys->checkStatus(90, 1) && !TovG::keys->checkStatus(90, 2);
        EXPECT_NE(TovG::camera, oldCamera);  // cameras already reset
    }));
    journal().clear();
    TovG::switchState(next);
    EXPECT_TRUE(journal().empty());  // only recorded
    hb->step();
    // The signal comes while the old state still exists. The new state is made current before its
    // create runs, and gets its first update in the same step.
    EXPECT_EQ(journal(), (std::vector<std::string>{"stateSwitched", "first.destroy", "preStateCreate(next, current)",
                                                   "next.create", "next.update"}));
    EXPECT_TRUE(inputsResetBeforeSignal);
    EXPECT_EQ(TovG::get_state(), next);
    EXPECT_FALSE(oldCamera->exists);
}

TEST_F(EngineTest, TwoSwitchesInOneStepCreateOnlyTheLaterAndReleaseTheFirst) {
    boot();
    auto a = std::make_shared<NotingState>("a");
    auto b = std::make_shared<NotingState>("b");
    std::weak_ptr<NotingState> watchA = a;
    journal().clear();
    TovG::switchState(a);
    TovG::switchState(b);  // the later request wins; the dropped one is destroyed, never created
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.destroy"}));
    a = nullptr;
    // Once the test lets go of its own pointer, the dropped state must be gone, so the game may
    // not keep a reference to a replaced request.
    EXPECT_TRUE(watchA.expired());
    journal().clear();
    hb->step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"first.destroy", "b.create", "b.update"}));
    EXPECT_EQ(TovG::get_state(), b);

    // Asking again for the state that is already current drops nothing.
    TovG::switchState(b);
    // The count is still the three entries from the step above: a current state must not be
    // destroyed as if it were a dropped request.
    EXPECT_EQ(journal().size(), 3u);
}

TEST_F(EngineTest, AStateThatIsInactiveHoldsBackTheWholeStepAndAnInvisibleOneTheDrawing) {
    boot();
    countFrames();
    hb->step();
    auto next = std::make_shared<NotingState>("next");
    TovG::switchState(next);
    // switchState has only recorded the request, so current() is still the first state and this
    // turns off the old one, not next.
    current()->set_active(false);
    steps = draws = 0;
    hb->step();
    EXPECT_EQ(steps, 0);  // not even the pending switch
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(current()->name, "first");
    current()->set_active(true);
    current()->set_visible(false);
    hb->step();
    EXPECT_EQ(current(), next);  // the switch happened; the new state is visible again
    EXPECT_EQ(steps, 1);
}

TEST_F(EngineTest, GameResetOnTheNextStep) {
    boot();
    noteSignals();
    hb->step();
    TovG::timeScale = 3;
    TovG::worldBounds->set(1, 2, 3, 4);
    TovG::resetGame();
    TovG::resetGame();  // twice: one reset
    journal().clear();
    std::vector<double> scaleAtPost;
    TovG::signals->postGameReset.add(TovListener<>([&] { scaleAtPost.push_back(TovG::timeScale); }));
    hb->step();
    // A reset repeats the start-up order with the old state's destroy in between, but raises no
    // gameResized. The single entry in scaleAtPost below confirms that two requests made one
    // reset, and that the time scale was back to 1 before postGameReset.
    EXPECT_EQ(journal(), (std::vector<std::string>{"preGameReset", "postGameReset", "stateSwitched", "first.destroy",
                                                   "preStateCreate(first, current)", "first.create", "gameStarted",
                                                   "first.update"}));
    EXPECT_EQ(scaleAtPost, (std::vector<double>{1}));
    EXPECT_EQ(TovG::worldBounds->x, -10);
    EXPECT_EQ(TovG::worldBounds->width, 260);
    // An ordinary switch does not start the game again.
    journal().clear();
    TovG::switchState(std::make_shared<NotingState>("plain"));
    hb->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "gameStarted"), 0);
}

TEST_F(EngineTest, ResetStateMakesANewInstanceOfARegisteredClass) {
    boot();
    // Keeping the old state alive stops the new one from being given the same address, which would
    // make the comparison below meaningless.
    auto before = TovG::get_state();
    TovG::resetState();
    hb->step();
    EXPECT_NE(TovG::get_state(), before);
    EXPECT_EQ(std::dynamic_pointer_cast<FirstState>(TovG::get_state()) != nullptr, true);
}

TEST_F(EngineTest, ReplayPauseSkipsFramesUnlessAStepIsAskedOrASwitchIsPending) {
    boot();
    countFrames();
    // Later checks look at just the calls made after this point, so the cursor changes from
    // start-up do not count.
    size_t cursorCalls = hb->cursorCalls().size();  // the mouse manager hid the cursor at start-up
    TovG::vcr->pause();
    EXPECT_EQ(std::vector<bool>(hb->cursorCalls().begin() + cursorCalls, hb->cursorCalls().end()),
              (std::vector<bool>{true}));
    hb->step();
    hb->step();
    EXPECT_EQ(steps + draws, 0);
    // The request pays for a single frame and is cleared by it, so the next frame is skipped
    // again.
    TovG::vcr->stepRequested = true;
    hb->step();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(TovG::vcr->stepRequested);
    hb->step();
    EXPECT_EQ(draws, 1);
    // A pending switch lets a frame through although the replay is still paused.
    TovG::switchState(std::make_shared<NotingState>("next"));
    hb->step();
    EXPECT_EQ(draws, 2);
    TovG::vcr->resume();
    EXPECT_EQ(std::vector<bool>(hb->cursorCalls().begin() + cursorCalls, hb->cursorCalls().end()),
              (std::vector<bool>{true, false}));
    TovG::mouse->useSystemCursor = true;  // the platform cursor is the mouse's own: left alone
    TovG::vcr->pause();
    TovG::vcr->resume();
    // Pausing showed the cursor and resuming hid it, which makes two calls. The second pause and
    // resume must add none.
    EXPECT_EQ(hb->cursorCalls().size(), cursorCalls + 2);
    hb->step();
    EXPECT_EQ(draws, 3);
}

TEST_F(EngineTest, ResizeRefitsTheScreenAndMovesTheGame) {
    boot();
    noteSignals();
    journal().clear();
    hb->resize(600, 512);
    hb->step(0);
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal()[0], "gameResized(600,512)");  // raised before the frame
    // The screen is 240 by 256, so 600 by 512 allows scales of 2.5 and 2. The smaller one is used
    // for both, giving a width of 480, and half of the spare 120 pixels becomes the offset of 60.
    EXPECT_EQ(game->get_x(), 60);
    EXPECT_EQ(game->get_y(), 0);
    EXPECT_EQ(TovG::scaleMode->scale->get_x(), 2);
}

TEST_F(EngineTest, FiltersShowOnlyWhileEnabled) {
    boot();
    // An empty list still counts as set, so has_value tells whether the filters were applied or
    // taken off. Each change shows after a frame.
    game->setFilters(platform::display::FilterList{});
    hb->step();
    EXPECT_TRUE(game->get_filters().has_value());
    game->filtersEnabled = false;
    hb->step();
    EXPECT_FALSE(game->get_filters().has_value());
}

TEST_F(EngineTest, FullscreenAndOpenUrl) {
    boot();
    TovG::set_fullscreen(true);
    EXPECT_TRUE(TovG::get_fullscreen());
    // Both full-screen display states count as full screen, not just the one that set_fullscreen
    // chooses.
    TovG::get_stage()->set_displayState(platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(TovG::get_fullscreen());
    TovG::set_fullscreen(false);
    EXPECT_FALSE(TovG::get_fullscreen());

    TovG::openURL("https://example.org/a");
    TovG::openURL("example.org");
    TovG::openURL("HTTP://example.org");
    EXPECT_EQ(hb->openedUrls(),
              (std::vector<std::string>{"https://example.org/a", "http://example.org", "http://HTTP://example.org"}));
}

TEST_F(EngineTest, AnAddedToStageWithoutAStageDoesNothingAndKeepsListening) {
    platform::Lib::create([] {}, 480, 512, 60, 0, 156, "test");
    auto g = std::make_shared<TovGame>(240, 256, runtime::ClassRegistry::classOf<FirstState>(), 1, 60, 60, true);
    platform::events::Event early(platform::events::Event::ADDED_TO_STAGE);
    // The event is sent by hand while the game has no stage. The listener has to survive it, or
    // the real addChild below would not start the game.
    g->dispatchEvent(early);
    EXPECT_EQ(TovG::get_state(), nullptr);
    platform::Lib::current()->addChild(g);
    // The signals are not being noted and boot is not used, so the state's create is the sole
    // entry. Adding the game again must not produce a second one.
    EXPECT_EQ(journal(), (std::vector<std::string>{"first.create"}));
    platform::Lib::current()->removeChild(g);
    platform::Lib::current()->addChild(g);  // no second start-up
    EXPECT_EQ(journal().size(), 1u);
}
