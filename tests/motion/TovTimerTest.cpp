/*
 * Checks timers, mostly through a manager that the tests step by hand. start sets the time,
 * callback and loop count and lists the timer with the manager; an update adds seconds, calls the
 * callback for the whole periods passed and keeps the remainder. A timer leaves the list when it
 * finishes, is cancelled or the state switches, and the same object can be started again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/NumTween.h"
#include "tovrina/util/TovTimer.h"
#include "tovrina/util/TovTimerManager.h"

using tovrina::TovG;
using tovrina::util::TovTimer;
using tovrina::util::TovTimerManager;

namespace {

// Order matters here: the manager reacts to signals in TovG, so it is made after initStatics and
// destroyed before destroyStatics. TovTimer::manager is a plain pointer that owns nothing, so it
// is cleared before the fixture lets go of the manager.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TovG::initStatics();
        manager = std::make_shared<TovTimerManager>();
        TovTimer::manager = manager.get();
    }
    void TearDown() override {
        manager->destroy();
        TovTimer::manager = nullptr;
        TovG::destroyStatics();
    }
    std::shared_ptr<TovTimerManager> manager;
};

}  // namespace

TEST_F(TimerTest, CountedTimerFiresOncePerWholePeriod) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        1, [&](TovTimer*) { ++calls; }, 3);
    // One update longer than several periods catches up: 3.5 s hold three periods of 1 s, and 0.5
    // s is left over.
    manager->update(3.5);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(manager->_timers.empty());
    EXPECT_EQ(t->get_elapsedTime(), 0.5);
    EXPECT_EQ(t->get_loopsLeft(), 0);
}

TEST_F(TimerTest, DefaultsAbsoluteValuesAndProperties) {
    auto fresh = TovTimer::create();
    EXPECT_EQ(fresh->get_timeLeft(), 0);
    EXPECT_EQ(fresh->get_progress(), 0);
    fresh->cancel();  // never started: only the flags change
    EXPECT_TRUE(fresh->finished);

    auto t = TovTimer::create();
    t->start();
    EXPECT_EQ(t->time, 1);
    EXPECT_EQ(t->loops, 1);
    manager->update(0.25);
    EXPECT_EQ(t->get_progress(), 0.25);
    EXPECT_EQ(t->get_timeLeft(), 0.75);
    manager->update(0.75);
    EXPECT_TRUE(t->finished);  // no callback needed to finish
    EXPECT_TRUE(manager->_timers.empty());

    auto n = TovTimer::create();
    n->start(-2, nullptr, -3);
    EXPECT_EQ(n->time, 2);
    EXPECT_EQ(n->loops, 3);
}

TEST_F(TimerTest, EndlessTimerKeepsTheRemainder) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        0.1, [&](TovTimer*) { ++calls; }, 0);
    manager->update(0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(t->get_elapsedTime(), 0.05, 1e-12);
    // 0.05 + 0.36 = 0.41, so four more periods of 0.1 s pass, six in total.
    manager->update(0.36);
    EXPECT_EQ(calls, 6);
    EXPECT_LT(t->get_loopsLeft(), 0);
    t->cancel();
    EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(TimerTest, ZeroTimeEndlessTimerFiresOncePerUpdate) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        0, [&](TovTimer*) { ++calls; }, 0);
    // A period of 0 fits any number of times into a step, so the catch-up is limited to one call
    // per update; otherwise it would not end.
    manager->update(1.0 / 60);
    manager->update(1.0 / 60);
    EXPECT_EQ(calls, 2);
    t->time = -1;  // negative time set by hand: skipped by the manager, bounded when driven directly
    t->update(0.1);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, RestartAndCancelFromTheCallback) {
    std::vector<int> loopsSeen;
    auto t = TovTimer::create();
    bool restarted = false;
    t->start(
        1,
        [&](TovTimer* self) {
            loopsSeen.push_back(self->get_elapsedLoops());
            if (!restarted) {
                restarted = true;
                // Restarts from inside its own callback, once: the flag keeps later calls from
                // restarting again. The loop count starts over, so the calls see 1, then 1 and 2
                // from the two periods of 0.5 s in the next second.
                self->start(0.5, self->onComplete, 2);
            }
        },
        5);
    manager->update(1);
    EXPECT_EQ(manager->_timers.size(), 1u);  // not added twice
    EXPECT_EQ(t->get_elapsedLoops(), 0);
    manager->update(1);
    EXPECT_EQ(loopsSeen, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(t->finished);

    int calls = 0;
    auto c = TovTimer::create();
    c->start(
        0.1,
        [&](TovTimer* self) {
            ++calls;
            self->cancel();
        },
        0);
    // About ten periods are due in this update, but cancelling in the first call ends the catch-up
    // at once.
    manager->update(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c->finished);
}

TEST_F(TimerTest, ResetKeepsOrChangesTheTime) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        2, [&](TovTimer*) { ++calls; }, 2);
    manager->update(1.5);
    // Drops the 1.5 s already counted and keeps the 2 s period; a value given to reset replaces
    // the period, as below.
    t->reset();
    EXPECT_EQ(t->time, 2);
    EXPECT_EQ(t->loops, 2);
    EXPECT_EQ(t->get_elapsedTime(), 0);
    t->reset(0.5);
    EXPECT_EQ(t->time, 0.5);
    manager->update(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, RemoveMovesTheLastTimer) {
    auto a = TovTimer::create(), b = TovTimer::create(), c = TovTimer::create(), stranger = TovTimer::create();
    for (auto& t : {a, b, c}) t->start(1);
    manager->remove(stranger.get());
    EXPECT_EQ(manager->_timers.size(), 3u);
    // The last timer fills the gap, so a, b, c becomes c, b. The list's order is not kept.
    manager->remove(a.get());
    ASSERT_EQ(manager->_timers.size(), 2u);
    EXPECT_EQ(manager->_timers[0], c);
    EXPECT_EQ(manager->_timers[1], b);
}

TEST_F(TimerTest, WithoutAManagerNothingRegisters) {
    TovTimer::manager = nullptr;
    auto t = TovTimer::create();
    // The timer becomes active but is in no list, so no manager advances it.
    t->start(1);
    EXPECT_TRUE(t->active);
    EXPECT_FALSE(t->_inManager);
    EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(TimerTest, DestroyOnlyDropsTheCallback) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        1, [&](TovTimer*) { ++calls; }, 1);
    // destroy neither stops nor unlists the timer: it runs silently to its end and is removed
    // then.
    t->destroy();
    manager->update(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t->finished);
    EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(TimerTest, StateSwitchDropsTimersAndTweensAndTimersStartAgainAfterwards) {
    auto tweens = std::make_shared<tovrina::tweens::TovTweenManager>();
    tovrina::tweens::TovTween::manager = tweens.get();
    int calls = 0;
    auto kept = TovTimer::create();
    kept->start(
        1, [&](TovTimer*) { ++calls; }, 0);
    auto tween = tovrina::tweens::TovTween::num(0, 1, 1);
    // Both managers answer this signal by emptying their lists.
    TovG::signals->stateSwitched.dispatch0();
    EXPECT_TRUE(manager->_timers.empty());
    EXPECT_TRUE(tweens->_tweens.empty());
    EXPECT_FALSE(tween->active);
    manager->update(1);
    EXPECT_EQ(calls, 0);
    kept->start(
        1, [&](TovTimer*) { ++calls; }, 0);  // kept across the switch and started again
    manager->update(1);
    EXPECT_EQ(calls, 1);
    tweens->destroy();
    tovrina::tweens::TovTween::manager = nullptr;
    TovG::signals->stateSwitched.dispatch0();  // destroyed managers no longer listen
}

TEST_F(TimerTest, InactiveTimerIsSkippedButStaysListed) {
    int calls = 0;
    auto t = TovTimer::create();
    t->start(
        1, [&](TovTimer*) { ++calls; }, 0);
    manager->update(0.5);
    t->active = false;
    // The 5 s are not counted while the timer is inactive: 0.5 from before plus 0.5 afterwards
    // make the full second.
    manager->update(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->_timers.size(), 1u);
    t->active = true;
    manager->update(0.5);  // resumes from its counter
    EXPECT_EQ(calls, 1);
}
