#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "motion/TweenFixture.h"
#include "tovrina/TovObject.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/motion/CircularMotion.h"
#include "tovrina/tweens/motion/CubicMotion.h"
#include "tovrina/tweens/motion/LinearMotion.h"
#include "tovrina/tweens/motion/QuadMotion.h"

using tovrina::TovObject;
using namespace tovrina::tweens;
using namespace tovrina::tweens::motion;

namespace {

using Motions = TweenManagerTest;
constexpr double kStep = 1.0 / 60;

// Steps the manager until the motion has left it (a ONESHOT run ends there); returns the number of
// steps, or -1 when it never ends.
int runToEnd(TovTweenManager& manager, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        manager.update(kStep);
        if (manager._tweens.empty()) return i;
    }
    return -1;
}

}  // namespace

TEST_F(Motions, LinearShowsThePreviousPointAndEndsExactlyOnTheLast) {
    auto o = TovObject::create(7, 9, 4, 4);
    auto m = TovTween::linearMotion(o, 0, 0, 100, 0, 1);
    EXPECT_EQ(m->get_distance(), 100);
    EXPECT_TRUE(o->immovable);  // taken over at once, before the run
    manager->update(kStep);
    EXPECT_EQ(o->x, 0);  // first step: the start point
    EXPECT_EQ(o->y, 0);
    for (int i = 0; i < 10; ++i) {
        double before = m->x;
        manager->update(kStep);
        EXPECT_EQ(o->x, before);  // one step behind the motion
    }
    EXPECT_GT(runToEnd(*manager), 0);
    EXPECT_EQ(o->x, 100);
    EXPECT_EQ(o->y, 0);
    EXPECT_FALSE(o->immovable);  // handed back by the end of the run
}

TEST_F(Motions, SpeedGivesTheDuration) {
    auto o = TovObject::create();
    auto line = TovTween::linearMotion(o, 0, 0, 100, 0, 50, false);
    EXPECT_EQ(line->duration, 2);
    EXPECT_EQ(line->get_distance(), 100);
    auto circle = TovTween::circularMotion(o, 0, 0, 10, 0, true, std::numbers::pi * 10, false);
    EXPECT_EQ(circle->duration, 2);
    EXPECT_EQ(circle->get_circumference(), std::numbers::pi * 20);
}

TEST_F(Motions, BackwardLineEndsOnTheStartPoint) {
    auto o = TovObject::create();
    TweenOptions options;
    options.type = TovTween::BACKWARD;
    TovTween::linearMotion(o, 0, 0, 100, 0, 0.5, true, &options);
    manager->update(kStep);
    manager->update(kStep);
    EXPECT_GT(o->x, 90);  // the run starts from the end point
    for (int i = 0; i < 40; ++i) manager->update(kStep);
    EXPECT_EQ(o->x, 0);
}

TEST_F(Motions, CurvesAtHalfProgress) {
    auto o = TovObject::create();
    auto quad = TovTween::quadMotion(o, 0, 0, 50, 100, 100, 0, 1);
    auto cubic = TovTween::cubicMotion(TovObject::create(), 0, 0, 0, 100, 100, 100, 100, 0, 1);
    TweenOptions eased;
    eased.ease = TovEase::quadIn;
    auto line = TovTween::linearMotion(TovObject::create(), 0, 0, 100, 0, 1, true, &eased);
    manager->update(0.5);
    EXPECT_EQ(quad->x, 50);
    EXPECT_EQ(quad->y, 50);
    EXPECT_EQ(cubic->x, 50);
    EXPECT_EQ(cubic->y, 75);
    EXPECT_EQ(line->x, 25);  // a quarter of the line at half time
    EXPECT_EQ(o->x, 0);      // the object still shows the previous point
}

TEST_F(Motions, AnEasedLineReachingItsEndOnceItsDurationIsUpEndsThere) {
    // Delay 0.5 s, duration 1 s; the ease reaches the end point at a quarter of the run (0.75 s).
    auto o = TovObject::create();
    TweenOptions options;
    options.startDelay = 0.5;
    options.ease = [](double t) { return std::min(1.0, 4 * t); };
    auto m = TovTween::linearMotion(o, 0, 0, 100, 0, 1, true, &options);
    for (int i = 0; i < 3; ++i) manager->update(0.25);
    EXPECT_EQ(m->x, 100);  // at the end point already, but the duration is not yet up
    EXPECT_FALSE(manager->_tweens.empty());
    manager->update(0.25);                  // 1 s: the duration alone, without the delay, is up
    EXPECT_TRUE(manager->_tweens.empty());  // half a second before the delayed run's own end
    EXPECT_EQ(o->x, 100);
    EXPECT_FALSE(o->immovable);
}

TEST_F(Motions, CircleStartsOnItsStartPointAndTurnsBothWays) {
    struct Case {
        bool clockwise;
        double quarterX, quarterY;
    } cases[] = {{true, 150, 100}, {false, 50, 100}};
    for (const auto& c : cases) {
        auto o = TovObject::create();
        auto m = TovTween::circularMotion(o, 100, 100, 50, 90, c.clockwise, 1);
        manager->update(0.25);
        EXPECT_NEAR(o->x, 100, 1e-9);  // placed on the circle, above the centre
        EXPECT_NEAR(o->y, 50, 1e-9);
        EXPECT_NEAR(m->x, c.quarterX, 1e-9);
        EXPECT_NEAR(m->y, c.quarterY, 1e-9);
        for (int i = 0; i < 3; ++i) manager->update(0.25);
        EXPECT_NEAR(o->x, 100, 1e-9);  // one full turn
        EXPECT_NEAR(o->y, 50, 1e-9);
        EXPECT_TRUE(manager->_tweens.empty());
    }
}

TEST_F(Motions, CancelHandsTheImmovableFlagBack) {
    for (bool was : {false, true}) {
        auto o = TovObject::create();
        o->set_immovable(was);
        auto m = TovTween::linearMotion(o, 0, 0, 100, 0, 1);
        manager->update(kStep);
        EXPECT_TRUE(o->immovable);
        m->cancel();
        EXPECT_EQ(o->immovable, was);
        EXPECT_TRUE(manager->_tweens.empty());
    }
}

TEST(QuadCurveLength, StraightAndFoldedCoursesHaveTheirLength) {
    struct Case {
        double controlX, controlY, length;
    } cases[] = {
        {50, 100, 147.89428575445973},  // a true curve: the closed form
        {50, 0, 100},                   // control halfway: a straight line
        {0, 0, 100},                    // control on the start
        {70, 0, 100},                   // on the line, beyond the middle
        {150, 0, 125},                  // beyond the end: out to 112.5 and back to 100
        {150, 1e-7, 125},               // nearly so
    };
    for (const auto& c : cases)
        EXPECT_NEAR(QuadMotion::curveLength(0, 0, c.controlX, c.controlY, 100, 0), c.length, 1e-6) << c.controlX;
    EXPECT_EQ(QuadMotion::curveLength(5, 5, 5, 5, 5, 5), 0);
}

TEST_F(Motions, NoLengthTakesNoTimeAtAnySpeed) {
    auto o = TovObject::create(3, 4);
    auto line = TovTween::linearMotion(o, 10, 10, 10, 10, 0, false);
    auto quad = TovTween::quadMotion(o, 0, 0, 50, 0, 100, 0, 50, false);
    EXPECT_EQ(line->duration, 0);
    EXPECT_FALSE(line->active);
    EXPECT_EQ(quad->duration, 2);
    manager->update(kStep);
    EXPECT_FALSE(std::isnan(o->x));
}
