/*
 * Drives a headless game and checks what the loop and TovG do with timers, tweens and collisions.
 * The timer and tween managers are reached through static pointers, so objects created in a test
 * register with the running game and advance when the backend is stepped. A state switch empties
 * those managers, and TovG's tear-down drops them.
 */
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <memory>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovState.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/NumTween.h"
#include "tovrina/util/TovTimer.h"
#include "tovrina/util/TovTimerManager.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;
using tovrina::TovG;
using tovrina::TovObject;
using tovrina::tweens::TovTween;
using tovrina::util::TovTimer;

namespace {

// A state that starts a timer in its create, as the game's states do.
class TimedState : public tovrina::TovState {
public:
    int* fired;
    explicit TimedState(int* counter) : fired(counter) {}
    void create() override {
        // Zero loops means endless, so the count keeps growing while the timer is listed. The
        // callback holds this, so it must not run after the state is gone.
        TovTimer::create()->start(
            0.05, [this](TovTimer*) { ++*fired; }, 0);
    }
};

struct GameLoop : testsupport::HeadlessGame {};

}  // namespace

TEST_F(GameLoop, StateSwitchDropsEveryTimerAndTweenButNotThoseOfTheNewState) {
    ASSERT_TRUE(TovTimer::manager);
    ASSERT_TRUE(TovTween::manager);
    int oldTimer = 0, newTimer = 0;
    TovTimer::create()->start(
        0.05, [&](TovTimer*) { ++oldTimer; }, 0);
    tovrina::tweens::TweenOptions persist;
    // A persistent tween still in its 10 s delay and a plain running one: the switch must end
    // both, whatever their type or progress.
    persist.type = TovTween::PERSIST;
    persist.startDelay = 10;
    auto waiting = TovTween::num(0, 1, 1, &persist);
    auto running = TovTween::num(0, 1, 1);
    hb->steps(4);
    EXPECT_GT(oldTimer, 0);
    int before = oldTimer;
    TovG::switchState(std::make_shared<TimedState>(&newTimer));
    hb->steps(6);
    EXPECT_EQ(oldTimer, before);
    EXPECT_GT(newTimer, 0);  // started in the new state's create: kept
    EXPECT_TRUE(TovTween::manager->_tweens.empty());
    EXPECT_FALSE(waiting->active);
    EXPECT_FALSE(running->active);
}

TEST_F(GameLoop, CollideThroughTovG) {
    TovG::worldBounds->set(-10, -10, 260, 276);
    auto a = TovObject::create(0, 0, 10, 10);
    auto b = TovObject::create(11, 0, 10, 10);
    // Set after creation, so last still says 0 and the object counts as having moved 2 to the
    // right. Its right edge is then 12, 1 past b's left edge at 11.
    a->x = 2;
    a->velocity->set_x(100);
    int notified = 0;
    EXPECT_TRUE(TovG::collide(a.get(), b.get(), [&](TovObject* first, TovObject* second) {
        ++notified;
        EXPECT_EQ(first, a.get());
        EXPECT_EQ(second, b.get());
    }));
    EXPECT_EQ(notified, 1);
    // With equal masses the speed of 100 is shared, 50 for both.
    EXPECT_EQ(a->velocity->get_x(), 50);
    EXPECT_EQ(b->velocity->get_x(), 50);
    EXPECT_FALSE(TovG::overlap(a.get(), a.get()));  // an object against itself alone: no pair
}

TEST_F(GameLoop, CollideWithoutSourcesTestsTheCurrentStateAgainstItself) {
    TovG::worldBounds->set(-10, -10, 260, 276);
    auto state = TovG::get_state();
    ASSERT_TRUE(state);
    auto a = TovObject::create(0, 0, 10, 10);
    auto b = TovObject::create(11, 0, 10, 10);
    state->add(a);
    state->add(b);
    a->x = 2;
    EXPECT_TRUE(TovG::collide());
    // The overlap of 1 is split between the two equal objects: a goes back by 0.5, from 2 to 1.5.
    EXPECT_EQ(a->x, 1.5);
    EXPECT_EQ(a->touching, TovObject::RIGHT);
}

TEST_F(GameLoop, ManagersAreForgottenWhenTheyGo) {
    TovG::destroyStatics();  // drops the plugin front end and its managers
    EXPECT_EQ(TovTimer::manager, nullptr);
    EXPECT_EQ(TovTween::manager, nullptr);
    TovTimer::create()->start(1);  // nothing to register with: no dangling manager
    TovG::initStatics();
}
