/*
 * Checks points, callback points and rectangles, along with the pools that recycle them. An object
 * taken with weak is meant for a single call: the method that receives it reads it and sends it
 * back to the pool. One taken with get stays with its holder until put is called. The pools are
 * shared by all tests in the program, so a test either clears the pool first or compares its
 * length before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/FieldRegistry.h"
#include "tovrina/math/TovCallbackPoint.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/math/TovVector.h"

using tovrina::math::TovCallbackPoint;
using tovrina::math::TovPoint;
using tovrina::math::TovRect;

TEST(TovPoint, GetPutAndWeakProtocol) {
    auto& pool = TovPoint::get_pool();
    pool.clear();
    auto p = TovPoint::get(3, 4);
    EXPECT_EQ(p->get_x(), 3);
    EXPECT_EQ(p->get_y(), 4);
    p->putWeak();  // a point from get is not weak: putWeak leaves it out of the pool
    EXPECT_EQ(pool.get_length(), 0);
    p->put();
    EXPECT_EQ(pool.get_length(), 1);
    p->put();  // already in the pool: not added twice
    EXPECT_EQ(pool.get_length(), 1);

    auto weak = TovPoint::weak(1, 2);
    EXPECT_EQ(weak, p);  // the pooled point, handed out again
    weak->putWeak();
    EXPECT_EQ(pool.get_length(), 1);  // taken and returned
    // This takes the same point out again, now as a normal one, so putWeak does nothing and the
    // pool stays empty.
    auto owned = TovPoint::get(1, 2);
    owned->putWeak();
    EXPECT_EQ(pool.get_length(), 0);

    // A point that no shared_ptr owns is never pooled.
    TovPoint plain(1, 1);
    plain.put();
    EXPECT_EQ(pool.get_length(), 0);
}

TEST(TovPoint, ConsumingOperationsReturnWeakArgumentsOnly) {
    auto& pool = TovPoint::get_pool();
    pool.clear();
    auto a = TovPoint::get(1, 1);
    // The argument is back in the pool once the call returns, so a reference kept to it could see
    // its values change when the point is next handed out.
    a->addPoint(*TovPoint::weak(1, 1));
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->get_x(), 2);

    auto b = TovPoint::get(5, 5);
    a->addPoint(*b);
    EXPECT_EQ(pool.get_length(), 0);  // b stays out of the pool

    // Every consumer: subtractPoint, copyFrom, distanceTo, angleBetween, equals, rotate's pivot.
    pool.clear();
    a->subtractPoint(*TovPoint::weak());
    a->copyFrom(*TovPoint::weak(3, 0));
    // The copy above left a at (3, 0), so the distance to (0, 4) is the root of 9 + 16.
    EXPECT_DOUBLE_EQ(a->distanceTo(*TovPoint::weak(0, 4)), 5);
    a->angleBetween(*TovPoint::weak());
    a->equals(*TovPoint::weak());
    a->rotate(*TovPoint::weak(), 0);
    EXPECT_EQ(pool.get_length(), 1);  // one point, reused by every weak() above
    // The backing store is checked as well as the length, so spare slots left behind would show.
    EXPECT_EQ(pool._pool.size(), 1u);
}

TEST(TovPoint, AngleBetweenDirections) {
    struct Case {
        double x, y, expected;
    };
    // Angles are in degrees with 0 pointing up, towards negative y, and grow clockwise: right is
    // 90, down 180, left -90. A target equal to the origin gives 0.
    const Case cases[] = {{0, -5, 0}, {5, 0, 90}, {0, 5, 180}, {-5, 0, -90}, {-1, -1, -45}, {-1, 1, -135}, {0, 0, 0}};
    TovPoint origin;
    for (const Case& c : cases) {
        TovPoint target(c.x, c.y);
        EXPECT_NEAR(origin.angleBetween(target), c.expected, 1e-12) << c.x << "," << c.y;
    }
    TovPoint t(3, -4);
    // The error here is about 1.7 degrees, while the axes and diagonals in the table come out
    // exact.
    EXPECT_NEAR(origin.angleBetween(t), 38.571, 1e-3);  // the approximation, not atan2's 36.87
}

TEST(TovPoint, EqualsToleranceAndRounding) {
    TovPoint o;
    // The tolerance is inclusive and applies to each coordinate: both differ by 1e-7 here, which
    // passes although the straight distance is about 1.4e-7.
    TovPoint near(0.0000001, -0.0000001);
    TovPoint far(0.00000011, 0);
    EXPECT_TRUE(o.equals(near));
    EXPECT_FALSE(o.equals(far));
    TovPoint nan(NAN, 0);
    // Comparisons with NaN are false, so such a point equals nothing, not even within the
    // tolerance.
    EXPECT_FALSE(o.equals(nan));

    // Halves go up, towards positive infinity, so -2.5 becomes -2 where std::round would give -3.
    TovPoint r(2.5, -2.5);
    r.round();
    EXPECT_EQ(r.get_x(), 3);
    EXPECT_EQ(r.get_y(), -2);
    TovPoint f(-0.5, 0.5);
    f.floor();
    EXPECT_EQ(f.get_x(), -1);
    EXPECT_EQ(f.get_y(), 0);
    TovPoint c(-0.5, 0.5);
    c.ceil();
    EXPECT_EQ(c.get_x(), 0);
    EXPECT_EQ(c.get_y(), 1);
    // Beyond 32 bits the integer wraps; NaN becomes 0 (no undefined conversion).
    TovPoint big(4294967296.0 + 5, NAN);
    // The x value is 2^32 + 5, of which the low 32 bits are 5.
    big.floor();
    EXPECT_EQ(big.get_x(), 5);
    EXPECT_EQ(big.get_y(), 0);
}

TEST(TovPoint, RotateTransformAndCopies) {
    TovPoint p(10, 0);
    TovPoint pivot;
    // A positive angle turns (10, 0) to (0, 10), which is clockwise with y pointing down.
    p.rotate(pivot, 90);
    EXPECT_NEAR(p.get_x(), 0, 0.05);
    EXPECT_NEAR(p.get_y(), 10, 0.05);

    TovPoint q(1, 2);
    // The scales are 2 and 3 and the offsets 10 and 20, so x is 1 * 2 + 10 = 12 and y is 2 * 3 +
    // 20 = 26.
    q.transform(platform::geom::Matrix(2, 0, 0, 3, 10, 20));
    EXPECT_EQ(q.get_x(), 12);
    EXPECT_EQ(q.get_y(), 26);

    auto copy = q.copyTo();
    EXPECT_EQ(copy->get_x(), 12);
    const int32_t pooled = TovPoint::get_pool().get_length();
    copy->put();  // a fresh copy, not in the pool until put
    EXPECT_EQ(TovPoint::get_pool().get_length(), pooled + 1);
    platform::geom::Point flash = q.copyToFlash();
    EXPECT_EQ(flash.y, 26);

    TovPoint corner(10, 10);
    // The far edges count as inside, so a corner at 0 + 10 is accepted and 10.0001 is not.
    EXPECT_TRUE(corner.inCoords(0, 0, 10, 10));
    TovPoint outside(10.0001, 5);
    EXPECT_FALSE(outside.inCoords(0, 0, 10, 10));
    EXPECT_EQ(TovPoint(1, 2.34567).toString(), "(x: 1 | y: 2.346)");
}

TEST(TovCallbackPoint, OneCallbackServesAllThree) {
    int calls = 0;
    // The point is owned by a shared_ptr, so missing ownership cannot be the reason put refuses it
    // below.
    auto p = std::make_shared<TovCallbackPoint>([&](TovPoint&) { ++calls; });
    EXPECT_EQ(calls, 0);  // construction calls nothing
    p->set_x(5);
    EXPECT_EQ(calls, 1);
    // One set reports x, y and then both, which adds three calls to the one from set_x.
    p->set(1, 2);
    EXPECT_EQ(calls, 4);
    const int32_t before = TovPoint::get_pool().get_length();
    p->put();  // a callback point is never pooled
    EXPECT_EQ(TovPoint::get_pool().get_length(), before);
    // Destroying drops the callbacks, so later writes are silent but still allowed.
    p->destroy();
    p->set(3, 4);
    EXPECT_EQ(calls, 4);
}

TEST(TovCallbackPoint, ThreeCallbacksInOrder) {
    std::string log;
    TovCallbackPoint p([&](TovPoint&) { log += "x"; }, [&](TovPoint&) { log += "y"; }, [&](TovPoint&) { log += "xy"; });
    p.set_y(1);
    EXPECT_EQ(log, "y");
    log.clear();
    // Scaling changes both coordinates but reports once, through the third callback only.
    p.scale(2);
    EXPECT_EQ(log, "xy");
    log.clear();
    p.set(1, 1);
    // This reads as "x", "y" and "xy" in turn, the three callbacks of a single set.
    EXPECT_EQ(log, "xyxy");
}

TEST(TovRect, OverlapIsStrictAndReturnsWeakArgument) {
    auto& pool = TovRect::get_pool();
    pool.clear();
    auto r = TovRect::get(0, 0, 10, 10);
    // The rectangles share only the edge at x = 10, which is no overlap. The weak argument goes
    // back to the pool even though the answer is false.
    EXPECT_FALSE(r->overlaps(*TovRect::weak(10, 0, 5, 5)));
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_TRUE(r->overlaps(*TovRect::weak(9.5, 0, 5, 5)));

    TovPoint edge(10, 10);
    // A point on the far corner counts as contained, in contrast to the strict test between
    // rectangles.
    EXPECT_TRUE(r->containsPoint(edge));
}

TEST(TovRect, IntersectionUnionAndPoints) {
    struct Case {
        double a[4], b[4], expected[4];
    };
    // Touching and separate rectangles both yield an all-zero rectangle, not null, so callers can
    // use the result without a null test.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TovRect a(c.a[0], c.a[1], c.a[2], c.a[3]);
        TovRect b(c.b[0], c.b[1], c.b[2], c.b[3]);
        auto i = a.intersection(b);
        ASSERT_TRUE(i);
        const int32_t pooled = TovRect::get_pool().get_length();
        i->putWeak();  // not weak: stays out of the pool
        EXPECT_EQ(TovRect::get_pool().get_length(), pooled);
        TovRect expected(c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
        EXPECT_TRUE(i->equals(expected)) << i->toString();
        // The result is not weak, so its holder has to return it by hand.
        i->put();
    }

    TovRect u(0, 0, 10, 10);
    TovRect other(-5, 20, 1, 1);
    // The edges reach from -5 to 10 and from 0 to 21, which gives the size 15 by 21.
    u.unionRect(other);
    TovRect expectedUnion(-5, 0, 15, 21);
    EXPECT_TRUE(u.equals(expectedUnion)) << u.toString();

    TovRect grown(0, 0, 10, 10);
    TovPoint onEdge(10, 5);
    grown.unionWithPoint(onEdge);
    TovRect same(0, 0, 10, 10);
    EXPECT_TRUE(grown.equals(same));
    TovPoint beyond(12, -3);
    // The top moves up to -3 while the bottom stays at 10, hence the height of 13.
    grown.unionWithPoint(beyond);
    TovRect reached(0, -3, 12, 13);
    EXPECT_TRUE(grown.equals(reached)) << grown.toString();

    TovRect two;
    TovPoint p1(5, 1), p2(2, 7);
    // The corners may come in either order: the smaller x and y become the position, and the
    // differences 3 and 6 the size.
    two.fromTwoPoints(p1, p2);
    TovRect expectedTwo(2, 1, 3, 6);
    EXPECT_TRUE(two.equals(expectedTwo));
}

TEST(TovRect, EdgesEmptinessRoundingAndEquality) {
    TovRect r(0, 0, 10, 10);
    // Moving the left edge keeps the right one at 10, so the width shrinks by 2. The right and
    // bottom setters keep the position and change only the size.
    r.set_left(2);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.width, 8);
    r.set_right(4);
    EXPECT_EQ(r.width, 2);
    r.set_bottom(3);
    EXPECT_EQ(r.height, 3);

    EXPECT_TRUE(TovRect(5, 5, 0, 10).get_isEmpty());
    // Only a size of exactly zero makes a rectangle empty; a negative width does not.
    EXPECT_FALSE(TovRect(5, 5, -1, 10).get_isEmpty());

    // The four fields are rounded separately with halves going up, so the right edge is not
    // rounded as such.
    TovRect round(0.5, -0.5, 2.5, 1.49);
    round.round();
    TovRect rounded(1, 0, 3, 1);
    EXPECT_TRUE(round.equals(rounded));

    TovRect zero;
    TovRect close(0.0000001, -0.0000001, 0.0000001, 0);
    TovRect off(0, 0, 0.00000011, 0);
    EXPECT_TRUE(zero.equals(close));
    EXPECT_FALSE(zero.equals(off));
    EXPECT_EQ(TovRect(1, 2, 3, 4.5).toString(), "(x: 1 | y: 2 | w: 3 | h: 4.5)");
}

TEST(TovRect, CopyToWeakTargetSendsItBack) {
    auto& pool = TovRect::get_pool();
    pool.clear();
    TovRect source(1, 2, 3, 4);
    auto target = TovRect::weak();
    // The target is returned to the pool by this call but keeps its values until it is handed out
    // again, so the width must be read before the get below.
    source.copyTo(*target);
    EXPECT_EQ(target->width, 3);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(TovRect::get(), target);  // the pool hands the target out next
}

TEST(TovPoint, WritesByNameGoThroughTheSetters) {
    int calls = 0;
    TovCallbackPoint p([&](TovPoint&) { ++calls; });
    TovPoint* asPoint = &p;
    // The pointer has the base type, yet the write reaches the callback point's own setter.
    // Writing the field directly would leave calls at 0.
    EXPECT_TRUE(runtime::FieldRegistry::set(asPoint, "x", 4.5));
    EXPECT_EQ(p.get_x(), 4.5);
    EXPECT_EQ(calls, 1);
    tovrina::math::TovVector v(1, 2);
    EXPECT_EQ(runtime::FieldRegistry::get(&v, "y"), 2);
    TovRect r(1, 2, 3, 4);
    EXPECT_TRUE(runtime::FieldRegistry::set(&r, "width", 9));
    EXPECT_EQ(r.width, 9);
}
