/*
 * Checks the numeric core: limits, rounding, wrapping, fast sine, angles, matrix turns and
 * velocity steps. Most cases sit at an edge, such as equal limits, halves, values outside 32 bits,
 * NaN and infinity, because those are where a change in the arithmetic shows first. Tables hold
 * the inputs next to the expected result and a loop runs them. Polar, Cartesian and facing results
 * come as points that the caller puts back after reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/geom/Rectangle.h"
#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovMatrix.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/math/TovVelocity.h"

using tovrina::math::TovAngle;
using tovrina::math::TovMath;
using tovrina::math::TovMatrix;
using tovrina::math::TovVelocity;

TEST(TovMath, BoundsAndComparisons) {
    // A missing limit leaves that side open.
    EXPECT_EQ(TovMath::bound(5, std::nullopt, 3), 3);
    EXPECT_EQ(TovMath::bound(1, 2, std::nullopt), 2);
    // 5 is first raised to 7 and then lowered to 3, so with crossed limits the maximum wins.
    EXPECT_EQ(TovMath::bound(5, 7, 3), 3);  // the maximum is applied last
    EXPECT_TRUE(TovMath::inBounds(3, 3, 3));
    EXPECT_TRUE(TovMath::inBounds(3, std::nullopt, std::nullopt));
    EXPECT_EQ(TovMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(TovMath::maxAdd(1, -1, 10), 0);
    EXPECT_EQ(TovMath::maxAdd(1, -3, 10, -1), -1);
    // 2147483647 + 1 wraps to -2147483648, which the lower limit then raises by one.
    EXPECT_EQ(TovMath::maxAdd(2147483647, 1, 2147483647, -2147483647), -2147483647);  // the sum wraps
    // Zero counts as positive, so it shares a sign with 5 but not with -5.
    EXPECT_EQ(TovMath::signOf(0), 1);
    EXPECT_TRUE(TovMath::sameSign(0, 5));
    EXPECT_FALSE(TovMath::sameSign(0, -5));
    EXPECT_TRUE(TovMath::equal(1, 1.00000005));
    EXPECT_FALSE(TovMath::equal(1, 1.0000002));
    EXPECT_FALSE(TovMath::equal(1, 1.0000001));
    EXPECT_EQ(TovMath::numericComparison(1, 2), -1);
    EXPECT_EQ(TovMath::numericComparison(2, 1), 1);
    EXPECT_EQ(TovMath::numericComparison(2, 2), 0);
    // The positive value does not fit in 32 bits, so the smallest integer is returned unchanged.
    EXPECT_EQ(TovMath::absInt(-2147483648), -2147483648);
    EXPECT_TRUE(TovMath::isEven(2.9));
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss negative odd numbers.
    EXPECT_TRUE(TovMath::isOdd(-3));
    EXPECT_EQ(TovMath::MIN_VALUE_FLOAT, 5e-324);
    // The middle of each of the four edges: all three functions must count the border as inside.
    for (auto [x, y] : {std::pair{0.0, 5.0}, {10.0, 5.0}, {5.0, 0.0}, {5.0, 10.0}}) {
        EXPECT_TRUE(TovMath::pointInCoordinates(x, y, 0, 0, 10, 10));
        EXPECT_TRUE(TovMath::pointInTovRect(x, y, tovrina::math::TovRect(0, 0, 10, 10)));
        EXPECT_TRUE(TovMath::pointInRectangle(x, y, platform::geom::Rectangle(0, 0, 10, 10)));
    }
}

TEST(TovMath, RoundDecimal) {
    struct Case {
        double value;
        int precision;
        double expected;
    };
    // Halves go toward positive infinity, so -1.5 gives -1. The result follows the binary product:
    // 2.675 * 100 comes to 267.5 and rounds up, but 1.005 * 100 comes to 100.49999... and rounds
    // down. A negative precision acts like 0 here: 7.5 gives 8.
    const Case cases[] = {{1.23456, 3, 1.235},
                          {2.675, 2, 2.68},
                          {-1.5, 0, -1},
                          {1.005, 2, 1.0},
                          {7.5, -2, 8},
                          // The integer step wraps at 32 bits; NaN and infinities give 0 instead of UB.
                          {4294967296.0 + 3, 0, 3},
                          {NAN, 2, 0},
                          {INFINITY, 2, 0},
                          // A huge precision makes the multiplier infinite and ends there.
                          {1.5, 2147483647, 0}};
    for (const Case& c : cases) EXPECT_EQ(TovMath::roundDecimal(c.value, c.precision), c.expected) << c.value;
}

TEST(TovMath, Wrap) {
    struct Case {
        // Both limits belong to the range, so the width is max - min + 1. For -7 in -3..3 the
        // width is 7 and the offset is -4; adding 7 gives 3, and -3 + 3 = 0. For 5 in
        // -2147483648..0 the width is 2147483649, which needs more than 32 bits, and 5 minus it is
        // -2147483644.
        int32_t value, min, max, expected;
    };
    // clang-format off
    const Case cases[] = {{-1, 0, 9, 9},   {-10, 0, 9, 0},   {25, 0, 9, 5},  {370, 0, 359, 10},
                          {5, 5, 5, 5},    {-7, -3, 3, 0},   {9, 0, 9, 9},
                          // No range to wrap into (max < min): min, no division by zero.
                          {4, 5, 3, 5},    {7, 0, -1, 0},
                          // Widths and distances beyond 32 bits still land in the range, on the right value.
                          {-5, -2147483647 - 1, 2147483647, -5},
                          {5, -2147483647 - 1, 0, -2147483644},
                          {-2147483647 - 1, 0, 9, 2},
                          {2147483647, -10, -1, -3}};
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(TovMath::wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(TovMath, FastSinAndDecimals) {
    EXPECT_EQ(TovMath::fastSin(0), 0);
    EXPECT_NEAR(TovMath::fastSin(std::numbers::pi / 2), 1.0, 1e-3);
    // The true sine is about 0.84147. The tight tolerance fixes the approximation itself, so
    // another formula would fail here even if it were more accurate.
    EXPECT_NEAR(TovMath::fastSin(1.0), 0.84217, 1e-5);
    EXPECT_NEAR(TovMath::fastCos(std::numbers::pi), -1.0, 1e-3);
    // 10 lies beyond a full turn, so it must be reduced first; the negative input gives the
    // mirrored result.
    EXPECT_NEAR(TovMath::fastSin(10.0), -0.54422, 1e-5);
    EXPECT_NEAR(TovMath::fastSin(-10.0), 0.54422, 1e-5);
    // No loop and no undefined conversion for extreme inputs.
    EXPECT_FALSE(std::isfinite(TovMath::fastSin(INFINITY)));
    EXPECT_TRUE(std::isnan(TovMath::fastSin(NAN)));
    (void)TovMath::fastSin(1e300);

    EXPECT_EQ(TovMath::getDecimals(1.25), 2);
    EXPECT_EQ(TovMath::getDecimals(3), 0);
    // The sum is stored as 0.30000000000000004 but counts as one decimal, so the tiny binary error
    // is not counted.
    EXPECT_EQ(TovMath::getDecimals(0.1 + 0.2), 1);
    EXPECT_EQ(TovMath::getDecimals(1.5e-5), 5);
    EXPECT_DOUBLE_EQ(TovMath::remapToRange(5, 0, 10, 100, 200), 150);
}

TEST(TovAngle, WrapAngleAndConversions) {
    struct Case {
        double in, out;
    };
    // Both 180 and -180 are kept, so the side depends on the input: 540 ends at 180 and -540 at
    // -180. Near 1e17 neighbouring doubles are 16 apart, so the expected value comes from a single
    // remainder and not from repeated subtraction. Infinity gives 0.
    const Case cases[] = {{190, -170},   {-190, 170},   {180, 180},   {-180, -180},
                          {725, 5},      {540, 180},    {-540, -180}, {1e17 + 20, std::fmod(1e17 + 20, 360) - 360},
                          {INFINITY, 0}, {-INFINITY, 0}};
    for (const Case& c : cases) EXPECT_EQ(TovAngle::wrapAngle(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(TovAngle::wrapAngle(NAN)));

    EXPECT_EQ(TovAngle::angleFromFacing(0x101, true), -135);
    EXPECT_EQ(TovAngle::angleFromFacing(0x11, true), 0);
    EXPECT_DOUBLE_EQ(TovAngle::angleFromFacing(0x1000), std::numbers::pi / 2);

    // The point carries the radius in x and the angle in degrees in y: 3 and 4 give 5 and atan2(4,
    // 3), about 53.13.
    auto polar = TovAngle::getPolarCoords(3, 4);
    EXPECT_DOUBLE_EQ(polar->get_x(), 5);
    EXPECT_NEAR(polar->get_y(), 53.13, 1e-2);
    auto cart = TovAngle::getCartesianCoords(5, 53.13);
    // The angle was shortened to two decimals, which shifts the result by about 1e-5.
    EXPECT_NEAR(cart->get_x(), 3, 1e-4);
    EXPECT_NEAR(cart->get_y(), 4, 1e-4);
    polar->put();
    cart->put();
}

TEST(TovMatrix, QuarterTurns) {
    // Six different non-zero values, so a swapped entry or a lost sign cannot go unnoticed.
    TovMatrix m(1, 2, 3, 4, 5, 6);
    TovMatrix start = m;
    for (int i = 0; i < 4; ++i) m.rotateByPositive90();
    EXPECT_TRUE(m.equals(start));
    TovMatrix half = start;
    half.rotateBy180();
    TovMatrix twice = start;
    // Each turn returns the matrix itself, so chained calls change the same object.
    twice.rotateByPositive90().rotateByPositive90();
    EXPECT_TRUE(half.equals(twice));
    TovMatrix back = start;
    back.rotateByPositive90().rotateByNegative90();
    EXPECT_TRUE(back.equals(start));
    TovMatrix same = start;
    // The cosine comes first; 1 and 0 describe no turn.
    same.rotateWithTrig(std::cos(0.0), std::sin(0.0));
    EXPECT_TRUE(same.equals(start));
    // The point (1, 0) turned a quarter toward +y.
    TovMatrix q;
    q.rotateByPositive90();
    auto p = q.transformPoint(platform::geom::Point(1, 0));
    // Exactly 0, because a quarter turn swaps and negates entries; the computed cosine of pi / 2
    // would leave a tiny rest.
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 1);
}

TEST(TovVelocity, ComputeVelocity) {
    struct Case {
        double velocity, acceleration, drag, max, expected;
    };
    // Drag works only while acceleration is 0: 50 - 600 / 60 = 40 ignores the drag of 1000. One
    // step of drag is 100 / 60, about 1.67, so a speed of 1 or -1 stops at 0 instead of changing
    // direction. A maximum of 0 means no limit, and otherwise it holds in both directions.
    const Case cases[] = {
        {10, 0, 100, 0, 10 - 100.0 / 60}, {1, 0, 100, 0, 0},   {-1, 0, 100, 0, 0},     {150, 0, 0, 100, 100},
        {-150, 0, 0, 100, -100},          {150, 0, 0, 0, 150}, {50, -600, 1000, 0, 40}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TovVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, 1.0 / 60), c.expected)
            << c.velocity;
    }
    auto v = TovVelocity::velocityFromFacingValue(0x101, 10);
    EXPECT_NEAR(v->get_x(), -7.071, 1e-3);
    EXPECT_NEAR(v->get_y(), -7.071, 1e-3);
    // A facing of 0 gives angle 0, so the result is full speed along +x and not a standstill.
    auto none = TovVelocity::velocityFromFacingValue(0, 10);
    EXPECT_EQ(none->get_x(), 10);
    EXPECT_EQ(none->get_y(), 0);
    v->put();
    none->put();
}
