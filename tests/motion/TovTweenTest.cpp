/*
 * Follows number tweens from creation to removal, mostly driven by the fixture's manager. A tween
 * registers when made, and steps(n) updates the manager n times, by 0.1 s unless told otherwise.
 * An update raises the scale, passes the value on and marks a run that reached its end; the
 * manager then finishes marked tweens, which calls onComplete and removes, keeps or restarts the
 * tween according to its type. Chained tweens wait outside the manager until the one before them
 * ends or is cancelled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/NumTween.h"
#include "TweenFixture.h"

using namespace tovrina::tweens;
using tovrina::tweens::misc::NumTween;

using TweenTest = TweenManagerTest;

TEST_F(TweenTest, TypeRule) {
    // A missing type and 0 both become 8. The bit 16 marks a backward run; given alone it is
    // stored with 1 added, as 17, while 18 already has another bit and stays.
    struct Case {
        std::optional<int32_t> given;
        int32_t stored;
        bool backward;
    } cases[] = {{std::nullopt, 8, false}, {0, 8, false}, {16, 17, true}, {18, 18, true}, {4, 4, false}};
    for (auto& c : cases) {
        TweenOptions o;
        o.type = c.given;
        auto t = TovTween::num(0, 1, 1, &o);
        EXPECT_EQ(t->type, c.stored);
        EXPECT_EQ(t->backward, c.backward);
        if (!c.given) {
            EXPECT_EQ(o.type, 8);  // the caller's record gets the default type
        }
    }
}

TEST_F(TweenTest, ZeroDurationNeverRuns) {
    int calls = 0;
    TweenOptions o;
    o.onStart = o.onUpdate = o.onComplete = [&](TovTween*) { ++calls; };
    auto t = TovTween::num(0, 1, 0, &o);
    // With no duration the tween is not activated, so no callback comes, yet it stays listed.
    EXPECT_FALSE(t->active);
    steps(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->_tweens.size(), 1u);
}

TEST_F(TweenTest, OneShotRunCallbacksAndRemoval) {
    std::vector<std::string> log;
    TweenOptions o;
    o.onStart = [&](TovTween*) { log.push_back("start"); };
    o.onUpdate = [&](TovTween* t) { log.push_back("update " + std::to_string(t->scale).substr(0, 3)); };
    o.onComplete = [&](TovTween* t) {
        log.push_back("complete");
        EXPECT_EQ(t->scale, 1);
    };
    std::vector<double> values;
    auto t = TovTween::num(10, 20, 0.25, &o, [&](double v) { values.push_back(v); });
    steps(3);
    // The scale is 0.1 / 0.25 = 0.4, then 0.8. The third step would reach 1.2, so the scale is set
    // to 1 and onComplete takes the place of onUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.4", "update 0.8", "complete"}));
    EXPECT_EQ(values.back(), 20);
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(t->onComplete);  // destroyed after its onComplete ran
    EXPECT_EQ(t->get_percent(), 1);
}

TEST_F(TweenTest, RunShorterThanOneStepStartsAndEndsInOneUpdate) {
    std::vector<std::string> log;
    TweenOptions o;
    o.ease = TovEase::backOut;
    o.onStart = [&](TovTween*) { log.push_back("start"); };
    o.onUpdate = [&](TovTween*) { log.push_back("update"); };
    auto t = TovTween::num(0, 1, 0.05, &o);
    // Twice the duration passes in this call. The run starts and ends in it, so onUpdate is
    // skipped, and the scale is 1 rather than backOut's value at 2.
    t->update(0.1);
    EXPECT_EQ(t->scale, 1);  // whatever the easing gives past the end
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(TweenTest, DelayReachedExactlyUpdatesBeforeStarting) {
    std::vector<std::string> log;
    TweenOptions o;
    o.startDelay = 0.5;
    o.onStart = [&](TovTween*) { log.push_back("start"); };
    o.onUpdate = [&](TovTween*) { log.push_back("update"); };
    auto t = TovTween::num(0, 1, 1, &o);
    EXPECT_EQ(t->get_percent(), 0);
    t->update(0.25);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t->get_percent(), 0);
    // The elapsed time now equals the delay. The update goes through with progress 0, but onStart
    // waits until the delay is exceeded.
    t->update(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"update"});
    t->update(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "start", "update"}));
}

TEST_F(TweenTest, PingPongAndLoopingRuns) {
    TweenOptions ping;
    ping.type = TovTween::PINGPONG;
    int starts = 0;
    ping.onStart = [&](TovTween*) { ++starts; };
    std::vector<double> v;
    auto p = TovTween::num(0, 1, 0.4, &ping, [&](double x) { v.push_back(x); });
    // Twelve steps of a quarter run each make three runs, with the direction turned at both ends;
    // onStart is called for each run.
    steps(12, 0.1);
    // 0 -> 1, then 1 -> 0, then 0 -> 1.
    std::vector<double> want{0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0, 0.25, 0.5, 0.75, 1};
    ASSERT_EQ(v.size(), want.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], want[i], 1e-9) << i;
    EXPECT_EQ(p->executions, 3);
    EXPECT_EQ(starts, 3);

    TweenOptions loop;
    loop.type = TovTween::LOOPING;
    loop.startDelay = 0.2;
    loop.loopDelay = 0.1;
    int completes = 0;
    loop.onComplete = [&](TovTween*) { ++completes; };
    auto l = TovTween::num(0, 1, 0.2, &loop);
    l->update(0.2);  // start delay
    l->update(0.2);  // first run ends
    // Updating the tween directly only marks the end. The manager's pass calls onComplete and
    // prepares the next run; its 0 s add no time.
    manager->update(0);
    EXPECT_EQ(completes, 1);
    // After the first run, the loop delay of 0.1 s applies in place of the start delay of 0.2 s.
    l->update(0.1);  // loop delay: no progress
    EXPECT_FALSE(l->finished);
    l->update(0.2);
    EXPECT_TRUE(l->finished);
}

TEST_F(TweenTest, BackwardLoopingRunsFromOneToZero) {
    TweenOptions o;
    o.type = TovTween::LOOPING | TovTween::BACKWARD;
    std::vector<double> v;
    TovTween::num(0, 1, 0.2, &o, [&](double x) { v.push_back(x); });
    steps(4, 0.1);
    std::vector<double> want{0.5, 0, 0.5, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(v[i], want[i], 1e-9);
}

TEST_F(TweenTest, UnknownKindFinishesEveryStep) {
    TweenOptions o;
    // The value 3 matches none of the kinds handled at the end of a run, so the tween is neither
    // stopped nor restarted and meets its end again in each step.
    o.type = 3;
    int completes = 0;
    o.onComplete = [&](TovTween*) { ++completes; };
    auto t = TovTween::num(0, 1, 0.1, &o);
    steps(3);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(t->active);
    EXPECT_EQ(t->executions, 3);
}

TEST_F(TweenTest, ChainsHandOverInOrder) {
    std::vector<std::string> log;
    auto make = [&](const char* name, double d) {
        // The record is released when make returns, before the callbacks run, so the tween must
        // hold its own copies. The name is captured as a pointer to a literal, which outlives the
        // test.
        auto o = std::make_shared<TweenOptions>();
        o->onStart = [&log, name](TovTween*) { log.push_back(std::string(name) + " start"); };
        o->onComplete = [&log, name](TovTween*) { log.push_back(std::string(name) + " end"); };
        return TovTween::num(0, 1, d, o.get());
    };
    auto a = make("a", 0.1);
    auto b = make("b", 0.1);
    auto c = make("c", 0.1);
    a->then(b)->wait(0.2)->then(c);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(manager->_tweens.size(), 1u);  // b, the pause and c wait outside the manager
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end"}));
    EXPECT_TRUE(b->active);
    steps(1);  // b's first update comes in the next step, with a full step
    EXPECT_EQ(log.back(), "b end");
    steps(2);  // the pause
    EXPECT_EQ(log.back(), "b end");
    steps(2);
    EXPECT_EQ(log.back(), "c end");
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, CancelStartsTheChainAndPersistStays) {
    TweenOptions persist;
    persist.type = TovTween::PERSIST;
    auto a = TovTween::num(0, 1, 1, &persist);
    auto b = TovTween::num(0, 1, 1);
    a->then(b);
    // Cancelling hands over to the chain as a normal end would, and removes even a persistent
    // tween.
    a->cancel();
    EXPECT_TRUE(b->active);
    EXPECT_EQ(manager->_tweens.size(), 1u);
    EXPECT_EQ(manager->_tweens[0], b);

    auto p = TovTween::num(0, 1, 0.1, &persist);
    // Finishing, unlike cancelling, leaves a persistent tween listed but inactive, ready for
    // start.
    steps(1);
    EXPECT_FALSE(p->active);
    EXPECT_TRUE(p->finished);
    EXPECT_NE(std::find(manager->_tweens.begin(), manager->_tweens.end(), p), manager->_tweens.end());
    p->start();
    EXPECT_TRUE(p->active);
}

TEST_F(TweenTest, ManagerOrderAndSelfCancel) {
    std::vector<int> order;
    TweenOptions o1, o2;
    o1.onComplete = [&](TovTween*) { order.push_back(1); };
    o2.onComplete = [&](TovTween*) { order.push_back(2); };
    TovTween::num(0, 1, 0.1, &o1);
    TovTween::num(0, 1, 0.1, &o2);
    steps(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    TweenOptions self;
    // Cancelling during the manager's loop changes the list being walked: the last tween fills
    // slot 0 while the loop goes on to slot 1, so its first update comes a step later.
    self.onUpdate = [](TovTween* t) { t->cancel(); };
    auto first = TovTween::num(0, 1, 1, &self);
    int lastUpdates = 0;
    auto last = TovTween::num(0, 1, 1, nullptr, [&](double) { ++lastUpdates; });
    steps(1);
    EXPECT_EQ(manager->_tweens.size(), 1u);
    EXPECT_EQ(lastUpdates, 0);  // moved into the cancelled tween's slot, skipped this step
    EXPECT_FALSE(first->onUpdate);
    steps(1);
    EXPECT_EQ(lastUpdates, 1);

    manager->remove(last, false);
    EXPECT_FALSE(last->active);
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_EQ(manager->remove(nullptr), nullptr);
}

TEST_F(TweenTest, ClearDestroysEveryTween) {
    TweenOptions persist;
    persist.type = TovTween::PERSIST;
    persist.startDelay = 5;
    persist.onComplete = [](TovTween*) {};
    auto a = TovTween::num(0, 1, 1, &persist);
    auto b = TovTween::num(0, 1, 1);
    // Neither persistence nor a pending delay protects a tween from clear.
    manager->clear();
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->onComplete);
    EXPECT_FALSE(b->active);
}

TEST_F(TweenTest, DelaysAreStoredAsAbsoluteValues) {
    auto t = TovTween::num(0, 1, 1);
    t->setDelays(-0.5, -0.25);
    EXPECT_EQ(t->startDelay, 0.5);
    EXPECT_EQ(t->loopDelay, 0.25);
}

TEST_F(TweenTest, AlphaStyleFadeEndsExactlyOnStep31) {
    double alpha = 1;
    auto t = TovTween::num(1, 0, 0.5, nullptr, [&](double v) { alpha = v; });
    // Thirty steps of 1/60 s make 0.5 s on paper, but the rounded sum stays just below it, so the
    // run ends one step later.
    for (int step = 1; step <= 30; ++step) {
        manager->update(1.0 / 60);
        EXPECT_GT(alpha, 0) << step;
    }
    manager->update(1.0 / 60);
    EXPECT_EQ(alpha, 0);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenTest, LoopWaitsForRestartWhileInactive) {
    // Each run of a looping tween begins with onStart; a run stopped by its onComplete begins again
    // only when the tween is made active again, and then at once.
    int starts = 0;
    TweenOptions o;
    o.type = TovTween::LOOPING;
    o.onStart = [&](TovTween*) { ++starts; };
    // Stopping in onComplete comes before the loop's own restart, which is then kept pending
    // instead of being carried out.
    o.onComplete = [](TovTween* t) { t->set_active(false); };
    auto t = TovTween::num(0, 1, 0.2, &o);
    steps(2);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(starts, 1);
    steps(3);
    EXPECT_EQ(t->executions, 1);
    EXPECT_EQ(starts, 1);
    t->set_active(true);  // a pending restart starts the next run at once
    EXPECT_EQ(t->get_percent(), 0);
    steps(2);
    EXPECT_EQ(t->executions, 2);  // its onComplete stopped it again
    EXPECT_EQ(starts, 2);
    t->set_active(true);  // and left a restart pending again
    steps(1);
    EXPECT_EQ(starts, 3);
}

TEST_F(TweenTest, StartDelayAfterTheFirstRunOnlyStoresTheValue) {
    TweenOptions o;
    o.type = TovTween::PERSIST;
    auto t = TovTween::num(0, 1, 0.1, &o);
    steps(1);
    double before = t->get_percent();
    // A run has already ended, so the new delay must not shift the progress.
    t->set_startDelay(3);
    EXPECT_EQ(t->startDelay, 3);
    EXPECT_EQ(t->get_percent(), before);
    auto fresh = TovTween::num(0, 1, 1);
    fresh->set_loopDelay(2);  // before the first run ends: only stored
    EXPECT_EQ(fresh->get_percent(), 0);
}

TEST_F(TweenTest, LoopDelayKeepsTheScaleThatFinishLeft) {
    // A run of 0.2 s met by steps of 0.11 s ends 0.02 s past its end: scale 0.1 carries over.
    struct Case {
        int32_t type;
        double duringDelay;
    } cases[] = {{TovTween::LOOPING, 1}, {TovTween::PINGPONG, 9}};
    for (auto& c : cases) {
        TweenOptions o;
        o.type = c.type;
        o.loopDelay = 0.5;
        double value = -1;
        TovTween::num(0, 10, 0.2, &o, [&](double v) { value = v; });
        steps(2, 0.11);
        EXPECT_EQ(value, 10);
        // 0.02 / 0.2 = 0.1, so the waiting value is 10 * 0.1 = 1, or 10 - 1 = 9 in a reversed run.
        // The 0.22 s passed here stay inside the delay of 0.5 s.
        steps(2, 0.11);  // waiting for the loop delay: near the start, or near the end for ping-pong
        EXPECT_NEAR(value, c.duringDelay, 1e-9) << c.type;
        // These types do not end by themselves, and the callback refers to this pass's value, so
        // the tween has to go before value does.
        manager->clear();
    }
}
