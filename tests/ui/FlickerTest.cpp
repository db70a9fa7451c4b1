#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/EngineStatics.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/effects/TovFlicker.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/util/TovSpriteUtil.h"
#include "tovrina/util/TovTimer.h"
#include "tovrina/util/TovTimerManager.h"

using tovrina::TovG;
using tovrina::TovObject;
using tovrina::effects::TovFlicker;

namespace {

// An object flickered through a timer manager advanced by hand.
struct FlickerTest : testsupport::EngineStatics {
    std::shared_ptr<tovrina::util::TovTimerManager> timers;
    std::shared_ptr<TovObject> o = TovObject::create(0, 0, 8, 8);
    int toggles = 0;
    int completions = 0;
    std::string seen;  // visibility at each callback: "v" or "-", "|" before a completion

    TovFlicker::Callback progress() {
        return [this](TovFlicker* f) {
            ++toggles;
            seen += f->object->visible ? "v" : "-";
        };
    }
    TovFlicker::Callback completion() {
        return [this](TovFlicker* f) {
            ++completions;
            seen += std::string("|") + (f->object->visible ? "v" : "-");
            EXPECT_TRUE(TovFlicker::isFlickering(o));  // bound until the completion has returned
        };
    }
    void advance(double seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) timers->update(seconds);
    }
    void SetUp() override {
        EngineStatics::SetUp();
        timers = std::make_shared<tovrina::util::TovTimerManager>();
        tovrina::util::TovTimer::manager = timers.get();
    }
    void TearDown() override {
        TovFlicker::stopFlickering(o);
        timers->destroy();
        tovrina::util::TovTimer::manager = nullptr;
        EngineStatics::TearDown();
    }
};

}  // namespace

TEST_F(FlickerTest, DefaultsToggleTwentyFiveTimesThenLeaveTheObjectVisible) {
    auto f = TovFlicker::flicker(o, 1, 0.04, true, true, completion(), progress());
    EXPECT_TRUE(TovFlicker::isFlickering(o));
    EXPECT_EQ(f->timer->loops, 25);
    advance(0.04, 24);
    EXPECT_EQ(toggles, 24);
    EXPECT_TRUE(o->visible);
    EXPECT_EQ(completions, 0);
    advance(0.04);
    // The last toggle's progress call sees it invisible; the end visibility comes before the completion.
    EXPECT_EQ(seen, "-v-v-v-v-v-v-v-v-v-v-v-v-|v");
    EXPECT_EQ(toggles, 25);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(o->visible);
    EXPECT_FALSE(TovFlicker::isFlickering(o));
    advance(0.04, 10);
    EXPECT_EQ(toggles, 25);

    // Through the sprite utilities, with their defaults: 0.5 s makes 12 toggles.
    toggles = 0;
    tovrina::util::TovSpriteUtil::flicker(o, 0.5, 0.04, true, true, nullptr, progress());
    EXPECT_TRUE(tovrina::util::TovSpriteUtil::isFlickering(o));
    advance(0.04, 20);
    EXPECT_EQ(toggles, 12);
    EXPECT_FALSE(tovrina::util::TovSpriteUtil::isFlickering(o));
}

TEST_F(FlickerTest, EndVisibilityWhateverTheNumberOfToggles) {
    struct Case {
        double duration;
        bool endVisibility;
    };
    for (const Case& c : {Case{0.2, false}, Case{0.16, false}, Case{0.2, true}, Case{0.16, true}}) {
        o->set_visible(true);
        TovFlicker::flicker(o, c.duration, 0.04, c.endVisibility);
        advance(0.04, 10);
        EXPECT_EQ(o->visible, c.endVisibility) << c.duration;
        EXPECT_FALSE(TovFlicker::isFlickering(o));
    }
}

TEST_F(FlickerTest, StoppingRestoresVisibilityWithoutCallbacks) {
    TovFlicker::stopFlickering(o);  // not flickering: nothing happens
    EXPECT_TRUE(o->visible);
    // Shorter than one interval: a loop count of 0 blinks until stopped.
    TovFlicker::flicker(o, 0.03, 0.04, false, true, completion(), progress());
    advance(0.04, 101);
    EXPECT_EQ(toggles, 101);
    EXPECT_FALSE(o->visible);
    TovFlicker::stopFlickering(o);
    EXPECT_TRUE(o->visible);
    EXPECT_FALSE(TovFlicker::isFlickering(o));
    advance(0.04, 5);
    EXPECT_EQ(toggles, 101);
    EXPECT_EQ(completions, 0);
}

TEST_F(FlickerTest, AStateSwitchEndsTheFlickerWithTheObjectVisible) {
    // The switch drops every timer; a flicker whose timer is gone must not leave its object hidden and
    // bound. It ends like a stop: visible, released, no callback.
    TovFlicker::flicker(o, 1, 0.04, false, true, completion(), progress());
    advance(0.04, 3);
    ASSERT_FALSE(o->visible);
    TovG::signals->stateSwitched.dispatch();
    EXPECT_TRUE(o->visible);
    EXPECT_FALSE(TovFlicker::isFlickering(o));
    EXPECT_EQ(completions, 0);
    // Released into the pool: the next flicker runs in full.
    TovFlicker::flicker(o, 0.08, 0.04, false, true, completion(), progress());
    advance(0.04, 5);
    EXPECT_EQ(toggles, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(o->visible);
}

TEST_F(FlickerTest, AnIntervalOfZeroTakesTheStepTime) {
    // Before the first step the step time is 0: the flicker blinks once per update and never ends,
    // and no update runs without end.
    TovG::elapsed = 0;
    TovFlicker::flicker(o, 1, 0, true, true, nullptr, progress());
    advance(0, 3);
    advance(1, 2);
    EXPECT_EQ(toggles, 5);
    TovFlicker::stopFlickering(o);

    TovG::elapsed = 1.0 / 60;
    toggles = 0;
    TovFlicker::flicker(o, 1, -1, true, true, completion(), progress());
    advance(1.0 / 60, 70);
    EXPECT_EQ(toggles, 60);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlickerTest, AskingAgainRestartsOrReturnsTheRunningFlicker) {
    auto first = TovFlicker::flicker(o, 1, 0.04, true, true, completion(), progress());
    advance(0.04);
    EXPECT_FALSE(o->visible);
    EXPECT_EQ(TovFlicker::flicker(o, 5, 0.5, false, false), first);
    EXPECT_EQ(first->duration, 1);

    // A forced restart stops the old one (visible, no callbacks) and starts anew.
    toggles = 0;
    auto second = TovFlicker::flicker(o, 0.08, 0.04, false);
    EXPECT_TRUE(o->visible);
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(second->duration, 0.08);
    advance(0.04, 5);
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(o->visible);
}

TEST_F(FlickerTest, ACompletionThatFlickersTheObjectAgainRunsTheNewFlickerFully) {
    int secondCompletions = 0;
    TovFlicker::flicker(o, 0.2, 0.04, true, true, [&](TovFlicker*) {
        ++completions;
        TovFlicker::flicker(
            o, 0.4, 0.04, false, true, [&](TovFlicker*) { ++secondCompletions; }, progress());
    });
    advance(0.04, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TovFlicker::isFlickering(o));
    advance(0.04, 9);
    EXPECT_EQ(toggles, 9);
    EXPECT_TRUE(TovFlicker::isFlickering(o));
    advance(0.04, 5);
    EXPECT_EQ(toggles, 10);
    EXPECT_EQ(secondCompletions, 1);
    EXPECT_FALSE(o->visible);
    EXPECT_FALSE(TovFlicker::isFlickering(o));

    // A progress call that stops the flicker ends it there.
    toggles = 0;
    TovFlicker::flicker(o, 1, 0.04, false, true, completion(), [&](TovFlicker*) {
        ++toggles;
        TovFlicker::stopFlickering(o);
    });
    advance(0.04, 3);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(o->visible);
}
