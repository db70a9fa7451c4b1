/*
 * Tests the managers a booted game hangs on TovG, such as plugins, inputs, mouse and log, along
 * with the version text. The fixture tests boot a game, act on a manager and, where the effect
 * shows on a frame, step the headless backend before checking lists, static fields or recorded
 * platform calls. The plain tests build what they need directly. A refused manager stays with its
 * caller, which is why some tests destroy one by hand.
 */
#include "EngineFixture.h"
#include "runtime/Trace.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/PluginFrontEnd.h"
#include "tovrina/system/TovVersion.h"
#include "tovrina/system/frontEnds/SimpleClassName.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovTimer.h"
#include "tovrina/util/TovTimerManager.h"

using namespace enginetest;
using namespace tovrina;
using tovrina::system::frontEnds::simpleClassName;

namespace {
// Counts the calls a plugin receives, so a test can tell updating from drawing.
struct Counter : TovBasic {
    int updates = 0, draws = 0;
    void update(double) override { updates++; }
    void draw() override { draws++; }
};
namespace other {
// A different type whose last name segment matches the Counter above, which is enough for the
// plugin list to treat the two as duplicates.
struct Counter : TovBasic {};
}  // namespace other
}  // namespace

TEST_F(EngineTest, PluginListKeepsOneOfEachSimpleClassName) {
    boot();
    auto& plugins = *TovG::plugins;
    ASSERT_FALSE(plugins.list.empty());
    auto tweens = plugins.list[0];
    EXPECT_NE(std::dynamic_pointer_cast<tweens::TovTweenManager>(tweens), nullptr);
    // The static manager must point at the listed instance. It is checked again below, because
    // building and offering a second manager must not redirect it.
    EXPECT_EQ(tweens::TovTween::manager, tweens.get());
    ASSERT_EQ(plugins.list.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<util::TovTimerManager>(plugins.list[1]), nullptr);
    EXPECT_EQ(util::TovTimer::manager, plugins.list[1].get());
    size_t size = plugins.list.size();

    auto second = std::make_shared<tweens::TovTweenManager>();
    EXPECT_EQ(plugins.add(second), second);  // handed back, not listed
    EXPECT_EQ(plugins.list.size(), size);
    EXPECT_EQ(tweens::TovTween::manager, tweens.get());
    second->destroy();

    // get matches by base class as well and returns the first hit in list order, so asking for
    // TovBasic gives entry 0. With no match it returns null.
    EXPECT_EQ(plugins.get<TovBasic>(), tweens);
    EXPECT_EQ(plugins.get<Counter>(), nullptr);

    auto counter = plugins.add(std::make_shared<Counter>());
    EXPECT_EQ(plugins.add(std::make_shared<other::Counter>())->exists, true);  // same simple name: refused
    EXPECT_EQ(plugins.list.size(), size + 1);
    // active holds back update but not draw, so the frame below gives 0 updates and 1 draw.
    counter->set_active(false);
    hb->step();
    EXPECT_EQ(counter->updates, 0);
    EXPECT_EQ(counter->draws, 1);

    auto stranger = std::make_shared<Counter>();
    // Removing a plugin that is not listed hands it back and leaves the list as it was.
    EXPECT_EQ(plugins.remove(stranger), stranger);
    EXPECT_EQ(plugins.list.size(), size + 1);
    // removeType also takes out derived types. Every plugin here is a TovBasic, so one call
    // empties the list, and the second returns false because nothing is left to remove.
    EXPECT_TRUE(plugins.removeType<TovBasic>());
    EXPECT_TRUE(plugins.list.empty());
    EXPECT_FALSE(plugins.removeType<TovBasic>());
}

TEST_F(EngineTest, InputListAddReplaceAndResetOnSwitch) {
    boot();
    auto& inputs = *TovG::inputs;
    size_t size = inputs.list.size();
    auto second = std::make_shared<input::keyboard::TovKeyboard>();
    EXPECT_EQ(inputs.add(second), second);
    EXPECT_EQ(inputs.list.size(), size);
    EXPECT_EQ(inputs.list[0], TovG::keys);
    // replace needs its first argument to be in the list. The keyboard passed here was refused by
    // add, so the result is null and entry 0 stays.
    EXPECT_EQ(inputs.replace<input::keyboard::TovKeyboard>(second, std::make_shared<input::keyboard::TovKeyboard>()),
              nullptr);
    EXPECT_EQ(inputs.list[0], TovG::keys);
    second->destroy();

    // With this off, a key held across a state switch stays held. The switch runs in the step
    // after switchState, and no key-up is sent.
    inputs.resetOnStateSwitch = false;
    hb->keyDown(90, 'z');
    hb->step();
    TovG::switchState(std::make_shared<NotingState>("next"));
    hb->step();
    EXPECT_TRUE(TovG::keys->checkStatus(90, 1));
}

TEST_F(EngineTest, MouseCursorFollowsFocusAndAReplacedMouseIsDestroyed) {
    boot();
    auto mouse = TovG::mouse;
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->cursorContainer, game->_inputContainer);
    EXPECT_FALSE(hb->cursorCalls().back());  // the platform cursor is hidden while the game has focus

    hb->focusOut();
    hb->step();
    EXPECT_TRUE(hb->cursorCalls().back());  // shown while the window has no focus
    EXPECT_FALSE(mouse->visible);
    EXPECT_FALSE(game->_inputContainer->get_visible());
    hb->focusIn();  // the first focus-in after start-up is ignored
    hb->focusIn();
    hb->step();
    EXPECT_TRUE(mouse->visible);
    EXPECT_TRUE(game->_inputContainer->get_visible());
    EXPECT_FALSE(hb->cursorCalls().back());

    // A new mouse takes the old one's place in the list; the old one is destroyed.
    auto next = std::make_shared<input::mouse::TovMouse>(game->_inputContainer);
    // The local pointer keeps the old mouse alive past the swap, so its cleared cursorContainer
    // can be read below as the sign that it was destroyed.
    EXPECT_EQ(TovG::set_mouse(next), next);
    EXPECT_EQ(TovG::mouse, next);
    EXPECT_EQ(TovG::inputs->list[1], next);
    EXPECT_EQ(TovG::inputs->list.size(), 3u);
    EXPECT_EQ(mouse->cursorContainer, nullptr);

    // A mouse the list does not hold cannot be replaced: the current one stays.
    TovG::inputs->list.erase(TovG::inputs->list.begin() + 1);
    auto refused = std::make_shared<input::mouse::TovMouse>(nullptr);
    // The return value is the mouse in force after the call, not the argument, so a refusal shows
    // up as the old mouse coming back.
    EXPECT_EQ(TovG::set_mouse(refused), next);
    EXPECT_EQ(TovG::mouse, next);
    refused->destroy();
}

TEST_F(EngineTest, LogFrontEndIsSilentAndCanSwallowTraces) {
    boot();
    testing::internal::CaptureStdout();
    TovG::log->error("x");
    TovG::log->warn("x");
    TovG::log->set_redirectTraces(true);
    runtime::trace("Game.cpp", 3, "hidden");
    TovG::log->set_redirectTraces(false);
    runtime::trace("Game.cpp", 4, "shown");
    std::string out = testing::internal::GetCapturedStdout();
    // The exact match also proves that error, warn and the redirected trace printed nothing.
    EXPECT_EQ(out, "Game.cpp:4: shown\n");
    EXPECT_EQ(TovG::debugger->addButton(util::TovHorizontalAlign::LEFT, nullptr, nullptr), nullptr);
    EXPECT_EQ(TovG::debugger->precision, 3);

    // A log front end dropped while redirecting does not take the trace output with it.
    TovG::log->set_redirectTraces(true);
    TovG::log = nullptr;
    testing::internal::CaptureStdout();
    runtime::trace("Game.cpp", 5, "back");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game.cpp:5: back\n");
}

TEST(LogFrontEnd, EndingRedirectionRestoresTheTraceInForceWhenItWasMade) {
    std::vector<std::string> lines;
    // The sink goes in before the log front end is built, so it is the one that ending the
    // redirection must bring back.
    runtime::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    {
        tovrina::system::frontEnds::LogFrontEnd log;
        log.set_redirectTraces(true);
        runtime::trace("Game.cpp", 1, "swallowed");
        log.set_redirectTraces(false);
        runtime::trace("Game.cpp", 2, "kept");
        log.set_redirectTraces(true);
    }  // dropped while redirecting: the same trace comes back
    runtime::trace("Game.cpp", 3, "kept too");
    // The sink holds a reference to the local lines, so it must be taken out before this function
    // returns.
    runtime::setTraceSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Game.cpp:2: kept", "Game.cpp:3: kept too"}));
}

TEST(TovVersion, TextFormWithAndWithoutTheCommit) {
    TovG::initStatics();
    ASSERT_NE(TovG::VERSION, nullptr);
    EXPECT_EQ(TovG::VERSION->toString(), "Tovrina 4.1.1");
    TovG::destroyStatics();
    system::TovVersion version(4, 1, 1);
    struct Case {
        const char* sha;
        const char* text;
    };
    // At most seven characters of the commit are shown after the @; a shorter text such as abc
    // appears whole.
    for (auto c : {Case{"0123456789abcdef0123456789abcdef01234567", "Tovrina 4.1.1@0123456"},
                   Case{"abc", "Tovrina 4.1.1@abc"}}) {
        system::TovVersion::sha = c.sha;
        EXPECT_EQ(version.toString(), c.text);
    }
    // sha is static, so a value left here would add an @ part to version texts in later tests.
    system::TovVersion::sha.clear();
}

TEST(SimpleClassName, IsTheLastSegment) {
    // The namespaces are dropped, which is why two classes of the same name in different
    // namespaces clash in the plugin list.
    EXPECT_EQ(simpleClassName(typeid(input::keyboard::TovKeyboard)), "TovKeyboard");
    EXPECT_EQ(simpleClassName(typeid(TovBasic)), "TovBasic");
}

TEST_F(EngineTest, AStateSwitchDropsTimersBeforeTheOldStateIsDestroyed) {
    boot();
    int fired = 0;
    auto timer = util::TovTimer::create();
    timer->start(0.05, [&](util::TovTimer*) { fired++; });
    TovG::switchState(std::make_shared<NotingState>("next"));
    // A step lasts about 0.0167 s, so a timer of 0.05 s that survived the switch would fire well
    // within ten frames.
    hb->steps(10);
    EXPECT_EQ(fired, 0);
}
