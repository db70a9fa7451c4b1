/*
 * Checks rectangles, matrices and colour transforms against numbers worked out by hand. The
 * rectangle test takes one pair through overlap and bounds, then tries touching, empty and NaN
 * operands. The matrix and colour tests pin the order of composition, where swapping two steps
 * changes the result, and what inverting a matrix that has no inverse leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

TEST(Rectangle, IntersectionUnionAndContainment) {
    Rectangle a(0, 0, 10, 10);
    Rectangle b(5, 5, 10, 10);
    EXPECT_TRUE(a.intersection(b).equals(Rectangle(5, 5, 5, 5)));
    EXPECT_TRUE(a.unionWith(b).equals(Rectangle(0, 0, 15, 15)));
    EXPECT_TRUE(a.intersects(b));
    // Touching edges share no area; the result is the empty (0, 0, 0, 0).
    Rectangle touching(10, 0, 5, 5);
    EXPECT_FALSE(a.intersects(touching));
    EXPECT_TRUE(a.intersection(touching).equals(Rectangle()));
    // Half-open: left/top inside, right/bottom outside.
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5));
    // An empty operand does not widen a union; a NaN size is empty.
    EXPECT_TRUE(a.unionWith(Rectangle(100, 100, 0, 5)).equals(a));
    EXPECT_TRUE(Rectangle(0, 0, NAN, 3).isEmpty());
    EXPECT_DOUBLE_EQ(b.get_right(), 15);
    EXPECT_DOUBLE_EQ(b.get_bottom(), 15);
}

TEST(Matrix, StepsApplyAfterWhatIsHeld) {
    Matrix m;
    m.translate(10, 0).scale(2, 3);
    // Scaling first would give 1 * 2 + 10 = 12 for x, so 22 shows that a new step works on the
    // output of the earlier ones.
    Point p = m.transformPoint(Point(1, 1));
    EXPECT_DOUBLE_EQ(p.x, 22);  // (1 + 10) * 2
    EXPECT_DOUBLE_EQ(p.y, 3);

    Matrix r;
    r.rotate(std::numbers::pi / 2);  // +x turns toward +y
    Point q = r.transformPoint(Point(1, 0));
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);

    Matrix t(1, 0, 0, 1, 5, 0);
    Matrix s(2, 0, 0, 2, 0, 0);
    t.concat(s);  // translate, then scale
    EXPECT_TRUE(t.equals(Matrix(2, 0, 0, 2, 10, 0)));
}

TEST(Matrix, InvertRoundTripsAndSingularStaysFinite) {
    Matrix m(2, 1, -1, 3, 7, -4);
    Matrix inv = m.clone();
    // invert works in place, so it runs on a clone and m still does the forward step: (3, 5) goes
    // to (8, 14) and back.
    inv.invert();
    Point back = inv.transformPoint(m.transformPoint(Point(3, 5)));
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, 5, 1e-12);

    Matrix singular(1, 2, 2, 4, 3, 4);
    singular.invert();
    // 1 * 4 - 2 * 2 = 0, so there is no inverse: the linear part becomes zero and the translation
    // is negated.
    EXPECT_TRUE(singular.equals(Matrix(0, 0, 0, 0, -3, -4)));
}

TEST(ColorTransform, ConcatAppliesInnerFirst) {
    ColorTransform outer(0.5, 1, 1, 1, 10, 0, 0, 0);
    ColorTransform inner(1, 1, 1, 0.5, 20, 0, 0, 0);
    outer.concat(inner);
    // red: (v + 20) * 0.5 + 10 = v * 0.5 + 20
    EXPECT_DOUBLE_EQ(outer.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(outer.redOffset, 20);
    EXPECT_DOUBLE_EQ(outer.alphaMultiplier, 0.5);
    EXPECT_TRUE(ColorTransform().isIdentity());
}
