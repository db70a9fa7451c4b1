/*
 * Checks vector arithmetic on small inputs whose results can be worked out by hand, with a
 * tolerance where rounding enters. Vectors and points handed out by these methods come from pools
 * and go back with put(). Degenerate input has fixed answers too, such as NaN where two lines do
 * not cross.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tovrina/math/TovVector.h"

using tovrina::math::TovVector;

TEST(TovVector, PoolIsItsOwn) {
    auto& vectors = TovVector::get_pool();
    vectors.clear();
    size_t points = tovrina::math::TovPoint::get_pool()._pool.size();
    auto v = TovVector::get(1, 2);
    v->put();
    // A second put() of the same vector must not add it again, or two later get() calls could hand
    // out one object twice.
    v->put();
    EXPECT_EQ(vectors.get_length(), 1);
    EXPECT_EQ(tovrina::math::TovPoint::get_pool()._pool.size(), points);
    EXPECT_EQ(TovVector::get(), v);
}

TEST(TovVector, ToleranceIsTheDoubleProduct) {
    // One unit in the last place below the double nearest 1e-14, as the run-time product gives.
    EXPECT_EQ(TovVector::EPSILON_SQUARED, 9.999999999999998e-15);
    EXPECT_LT(TovVector::EPSILON_SQUARED, 1e-14);
}

TEST(TovVector, LengthNormalAndAngles) {
    // A zero vector has no direction, so normalize() picks (1, 0), whereas set_length() further
    // down leaves it at zero.
    TovVector zero;
    zero.normalize();
    EXPECT_EQ(zero.get_x(), 1);
    EXPECT_EQ(zero.get_y(), 0);
    TovVector v(3, 4);
    EXPECT_EQ(v.get_length(), 5);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.get_x(), 0.6);
    EXPECT_DOUBLE_EQ(v.get_y(), 0.8);
    EXPECT_TRUE(v.isNormalized());

    TovVector l(3, 4);
    l.set_length(10);
    EXPECT_NEAR(l.get_x(), 6, 1e-12);
    EXPECT_NEAR(l.get_y(), 8, 1e-12);
    TovVector z;
    z.set_length(10);
    EXPECT_EQ(z.get_x(), 0);
    EXPECT_EQ(z.get_degrees(), 0);
    EXPECT_EQ(TovVector(0, 1).get_degrees(), 90);
    EXPECT_DOUBLE_EQ(TovVector(-1, 0).get_radians(), std::numbers::pi);

    TovVector r(1, 0);
    r.rotateByDegrees(90);
    EXPECT_NEAR(r.get_x(), 6.1e-17, 1e-17);
    EXPECT_DOUBLE_EQ(r.get_y(), 1);
    TovVector t(1, 0);
    // The sine comes first, then the cosine. Passing exact values avoids the rest of about 6.1e-17
    // that the cosine of 90 degrees leaves above.
    t.rotateWithTrig(1, 0);
    EXPECT_EQ(t.get_x(), 0);
    EXPECT_EQ(t.get_y(), 1);

    TovVector n(3, 4);
    auto right = n.rightNormal();
    auto left = n.leftNormal();
    EXPECT_EQ(right->get_x(), -4);
    EXPECT_EQ(right->get_y(), 3);
    EXPECT_EQ(left->get_x(), 4);
    EXPECT_EQ(left->get_y(), -3);
    // The dot product 6 over the squared length 4 gives 1.5, and 1.5 * (2, 0) is (3, 0).
    auto onAxis = TovVector(3, 4).projectTo(TovVector(2, 0));
    EXPECT_EQ(onAxis->get_x(), 3);
    EXPECT_EQ(onAxis->get_y(), 0);
    onAxis->put();
    EXPECT_DOUBLE_EQ(TovVector(1, 0).degreesBetween(TovVector(0, 3)), 90);
    EXPECT_TRUE(std::isnan(TovVector().radiansBetween(TovVector(1, 0))));  // zero length: 0 / 0
    EXPECT_DOUBLE_EQ(TovVector(3, 4).dotProdWithNormalizing(TovVector(10, 0)), 3);
    EXPECT_TRUE(TovVector(1, 0).isParallel(TovVector(-2, 0)));
    EXPECT_TRUE(TovVector(1, 0).isPerpendicular(TovVector(0, 5)));
    right->put();
    left->put();
}

TEST(TovVector, Intersections) {
    TovVector dir(1, 1), a(0, 0), b(0, 2), v(1, -1);
    // The ratio is how many times dir is needed from a to reach the other line: (0, 0) + 1 * (1,
    // 1) meets (0, 2) + 1 * (1, -1) at (1, 1). An end point still counts as in bounds.
    EXPECT_EQ(dir.ratio(a, b, v), 1);
    auto hit = dir.findIntersection(a, b, v);
    EXPECT_EQ(hit->get_x(), 1);
    EXPECT_EQ(hit->get_y(), 1);
    auto inBounds = dir.findIntersectionInBounds(a, b, v);
    EXPECT_EQ(inBounds->get_x(), 1);
    EXPECT_EQ(inBounds->get_y(), 1);

    TovVector shortDir(0.5, 0.5);
    auto far = shortDir.findIntersection(a, b, v);
    EXPECT_EQ(far->get_x(), 1);
    auto outside = shortDir.findIntersectionInBounds(a, b, v);  // t1 = 2
    EXPECT_TRUE(std::isnan(outside->get_x()));
    EXPECT_TRUE(std::isnan(outside->get_y()));

    TovVector parallel(2, -2);
    EXPECT_TRUE(std::isnan(v.ratio(a, b, parallel)));
    auto none = v.findIntersection(a, b, parallel);
    EXPECT_TRUE(std::isnan(none->get_x()));
    for (auto& p : {hit, inBounds, far, outside, none}) p->put();
}

TEST(TovVector, SignTruncateBounce) {
    TovVector o, ax(1, 0), by(0, 1), b2(2, 0);
    // The sign follows the cross product of the two directions seen from o: 1 * 1 - 0 * 0 is
    // positive, swapping the points negates it, and points in line give 0.
    EXPECT_EQ(o.sign(ax, by), 1);
    EXPECT_EQ(o.sign(by, ax), -1);
    EXPECT_EQ(o.sign(ax, b2), 0);

    TovVector t(3, 4);
    t.truncate(2.5);
    EXPECT_NEAR(t.get_x(), 1.5, 1e-12);
    EXPECT_NEAR(t.get_y(), 2, 1e-12);
    TovVector s(3, 4);
    s.truncate(10);
    EXPECT_NEAR(s.get_x(), 3, 1e-12);
    EXPECT_NEAR(s.get_y(), 4, 1e-12);

    TovVector ball(0, -5);
    ball.bounce(TovVector(0, 1));
    EXPECT_EQ(ball.get_x(), 0);
    EXPECT_EQ(ball.get_y(), 5);
    TovVector skid(3, -4);
    // The part along the normal, -4, is reversed and scaled by 0.5 to 2; the part along the
    // surface, 3, is multiplied by 0.1 to 0.3.
    skid.bounceWithFriction(TovVector(0, 1), 0.5, 0.1);
    EXPECT_NEAR(skid.get_x(), 0.3, 1e-12);
    EXPECT_NEAR(skid.get_y(), 2, 1e-12);

    TovVector q(1, 2);
    q.zero();
    EXPECT_TRUE(q.isZero());
    q.set_x(NAN);
    EXPECT_FALSE(q.isValid());
    q.set_x(INFINITY);
    EXPECT_FALSE(q.isValid());
}
