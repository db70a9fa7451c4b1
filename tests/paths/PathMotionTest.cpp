/*
 * Checks tweens that move an object along a list of points, as straight segments or as quadratic
 * curves joined end to end. The factories on TovTween build and start the path, the fixture's
 * manager moves it on, and the tests read the object's position and the path's current index after
 * each update. Progress is shared out by length, so the expected positions follow from the
 * distance covered. Point lists that cannot form a path raise in the factory, before anything is
 * started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion/TweenFixture.h"
#include "runtime/Error.h"
#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/motion/LinearPath.h"
#include "tovrina/tweens/motion/QuadPath.h"

using tovrina::TovObject;
using tovrina::math::TovPoint;
using namespace tovrina::tweens;
using namespace tovrina::tweens::motion;

namespace {

using PathMotions = TweenManagerTest;

// Builds the list in the order given, which is the order in which a forward run visits the points.
TovTween::PointList points(std::initializer_list<std::pair<double, double>> xy) {
    TovTween::PointList list;
    for (auto [x, y] : xy) list.push_back(TovPoint::get(x, y));
    return list;
}

// Returns the message of the runtime error raised by f, or an empty string when f raises none, so
// a missing error shows up as a failed comparison. Other exceptions pass through.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return "";
}

}  // namespace

TEST_F(PathMotions, LinearPathSharesTheRunByLength) {
    auto o = TovObject::create();
    auto path = TovTween::linearPath(o, points({{0, 0}, {30, 0}, {30, 40}}), 1);
    EXPECT_EQ(path->distance, 70);
    ASSERT_EQ(path->_pointT.size(), 3u);
    // The segments are 30 and 40 long, so the second point is reached at 30 / 70 of the run, not
    // at half of it.
    EXPECT_EQ(path->_pointT[1], 30.0 / 70);
    EXPECT_EQ(path->_pointT[2], 1);
    // Half of 70 is 35: the first segment uses up 30, and the other 5 lead down the second one to
    // (30, 5).
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(o->x, 30);  // no one-step delay: the object is on the new point
    EXPECT_DOUBLE_EQ(o->y, 5);
    // With false as the last argument the number before it is a speed: 70 / 35 = 2 seconds.
    EXPECT_EQ(TovTween::linearPath(o, points({{0, 0}, {30, 0}, {30, 40}}), 35, false)->duration, 2);
}

TEST_F(PathMotions, BackwardAndPingPongRunsBeginAtTheirOwnEnd) {
    auto o = TovObject::create();
    TweenOptions backward;
    backward.type = TovTween::BACKWARD;
    TovTween::linearPath(o, points({{0, 0}, {30, 0}, {30, 40}}), 1, true, &backward);
    // A step this small moves the object by only 70e-9 pixels, so it shows where the run begins:
    // on the last point.
    manager->update(1e-9);
    EXPECT_NEAR(o->x, 30, 1e-6);
    EXPECT_NEAR(o->y, 40, 1e-6);
    manager->update(1);
    EXPECT_EQ(o->x, 0);
    EXPECT_EQ(o->y, 0);

    manager->clear();
    TweenOptions pingpong;
    pingpong.type = TovTween::PINGPONG;
    auto p = TovTween::linearPath(o, points({{0, 0}, {30, 0}, {30, 40}}), 1, true, &pingpong);
    // Three quarters of the way is 52.5 of 70, past the 30 of the first segment, hence index 1.
    manager->update(0.75);
    EXPECT_EQ(p->_index, 1);
    // Only 0.25 s of this update were left in the run. The other 0.25 s are dropped, not spent on
    // the way back, so the next update starts from the last point itself.
    manager->update(0.5);  // the run ends on the last point and turns there
    EXPECT_EQ(o->y, 40);
    EXPECT_EQ(p->_index, 2);
    EXPECT_TRUE(p->backward);
    manager->update(0.25);  // a quarter of the way back
    EXPECT_DOUBLE_EQ(o->x, 30);
    EXPECT_DOUBLE_EQ(o->y, 40 - 0.25 * 70);
}

TEST_F(PathMotions, QuadPathFollowsItsCurves) {
    auto o = TovObject::create();
    TovTween::quadPath(o, points({{0, 0}, {50, 100}, {100, 0}}), 1);
    // At the middle of a quadratic curve the weights are 0.25, 0.5 and 0.25: x = 0.5 * 50 + 0.25 *
    // 100 = 50 and y = 0.5 * 100 = 50.
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(o->x, 50);
    EXPECT_DOUBLE_EQ(o->y, 50);
    // Five points give two curves that share (100, 0). They are equally long, so the change comes
    // at 0.5.
    auto two = TovTween::quadPath(o, points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 1);
    EXPECT_EQ(two->_numSegs, 2);
    EXPECT_EQ(two->_curveT, (std::vector<double>{0, 0.5, 1}));
}

TEST_F(PathMotions, QuadPathMovesOnToTheNextAndThePreviousCurve) {
    // Two curves of equal length: the first bulges down to (50, 50) at its middle, the second up to
    // (150, -50). Each mode's run is checked step by step: (seconds, x, y, curve).
    struct Step {
        // The length of this one update, not the time since the start.
        double seconds, x, y;
        int curve;
    };
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Step> steps;
    };
    // The forward run stands at 0.25, the middle of curve 0, then at 0.75, the middle of curve 1,
    // then at the end. In the ping-pong case the second update overshoots the end by 0.25 s and
    // must still show (200, 0); the last two then lead back to 0.75 and 0.25.
    const Case cases[] = {
        {"forward", TovTween::ONESHOT, {{0.25, 50, 50, 0}, {0.5, 150, -50, 1}, {0.25, 200, 0, 1}}},
        {"backward", TovTween::ONESHOT | TovTween::BACKWARD, {{0.25, 150, -50, 1}, {0.5, 50, 50, 0}, {0.25, 0, 0, 0}}},
        {"ping-pong",
         TovTween::PINGPONG,
         {{0.75, 150, -50, 1}, {0.5, 200, 0, 1}, {0.25, 150, -50, 1}, {0.5, 50, 50, 0}}},
    };
    for (const auto& c : cases) {
        manager->clear();
        auto o = TovObject::create();
        TweenOptions options;
        options.type = c.type;
        auto path =
            TovTween::quadPath(o, points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 1, true, &options);
        double at = 0;
        for (const auto& step : c.steps) {
            manager->update(step.seconds);
            at += step.seconds;
            EXPECT_NEAR(o->x, step.x, 1e-9) << c.name << " at " << at;
            EXPECT_NEAR(o->y, step.y, 1e-9) << c.name << " at " << at;
            EXPECT_EQ(path->_index, step.curve) << c.name << " at " << at;
        }
    }
}

TEST_F(PathMotions, TooFewPointsAndEmptyPathsRaise) {
    auto o = TovObject::create();
    EXPECT_EQ(errorOf([&] {
                  TovTween::linearPath(o, points({{1, 1}}));
              }),
              "A LinearPath must have at least 2 points to operate.");
    // Neighbouring curves share a point, so n curves need 2n + 1 points: 3, 5, 7. Four points are
    // enough in number but even; one and none are too few.
    for (auto list : {points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), points({{0, 0}}), TovTween::PointList{}})
        EXPECT_EQ(errorOf([&] { TovTween::quadPath(o, list); }),
                  "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    EXPECT_TRUE(manager->_tweens.empty());  // nothing started

    LinearPath empty(nullptr);
    EXPECT_EQ(errorOf([&] { empty.getPoint(); }), "No points have been added to the path yet.");
    empty.addPoint(1, 1)->addPoint(2, 2)->addPoint(3, 3);
    // Index 4 wraps around the three points to 4 - 3 = 1, the second point. A negative index does
    // not wrap and gives null.
    EXPECT_EQ(empty.getPoint(4)->get_x(), 2);
    EXPECT_EQ(empty.getPoint(-1), nullptr);
    empty.destroy();
}

TEST_F(PathMotions, CoincidentPointsHoldTheirPlace) {
    // A path whose first segment has no length, started with a delay (the first updates run at
    // progress 0), and a path whose points all coincide (no length at all).
    auto o = TovObject::create();
    TweenOptions delayed;
    delayed.startDelay = 0.1;
    TovTween::linearPath(o, points({{10, 10}, {10, 10}, {30, 10}}), 1, true, &delayed);
    // Still within the delay, yet the object already stands on the first point. The share of a
    // segment without length would be 0 / 0, and a NaN position would fail the comparisons below.
    manager->update(0.05);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 10);

    manager->clear();
    auto q = TovObject::create();
    TovTween::quadPath(q, points({{4, 4}, {4, 4}, {4, 4}}), 1);
    auto l = TovObject::create();
    TovTween::linearPath(l, points({{6, 6}, {6, 6}}), 1);
    // The updates reach 0.4, 0.8 and 1.2 s, so both paths are checked after running past their
    // end.
    for (int i = 0; i < 3; ++i) manager->update(0.4);
    EXPECT_EQ(q->x, 4);
    EXPECT_EQ(q->y, 4);
    EXPECT_EQ(l->x, 6);
    EXPECT_EQ(l->y, 6);
}
