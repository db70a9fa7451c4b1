/*
 * Checks the distance, angle and velocity helpers that work on sprites, points and the mouse.
 * Sprites are placed by reference point, and the helpers write their results to the sprite's
 * velocity, acceleration and maximum velocity or return a number. Weak points passed in go back to
 * the shared point pool during the call, so the tests clear that pool first and then count it.
 * Mouse state is one static object that keeps its values between calls, so its coordinates are set
 * before use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tovrina/TovSprite.h"
#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/math/TovVelocity.h"

using tovrina::TovSprite;
using tovrina::math::TovAngle;
using tovrina::math::TovMath;
using tovrina::math::TovPoint;
using tovrina::math::TovVelocity;

namespace {
// x and y are the world position, screenX and screenY the position on screen; the distance and
// angle helpers read the screen pair.
struct FakeMouse {
    int32_t x = 0, y = 0, screenX = 0, screenY = 0;
};
// Stands for TovG: the mouse functions read `G::mouse`.
struct FakeG {
    static inline std::shared_ptr<FakeMouse> mouse = std::make_shared<FakeMouse>();
};

// A sprite whose reference point (x + origin.x, y + origin.y) is (refX, refY); its top-left corner is
// 4 pixels up and left of it.
std::shared_ptr<TovSprite> spriteAt(double refX, double refY) {
    // The origin is added back later: for refX 0 the sprite is at x = -4, and -4 + 4 = 0.
    auto s = TovSprite::create(refX - 4, refY - 4);
    s->origin->set(4, 4);
    return s;
}
}  // namespace

TEST(TovMathSprites, DistancesUseReferencePointsAndTruncate) {
    auto a = spriteAt(0, 0);
    EXPECT_EQ(TovMath::distanceBetween(*a, *spriteAt(3, 4)), 5);
    // 2.9 is cut to 2, not rounded to 3.
    EXPECT_EQ(TovMath::distanceBetween(*a, *spriteAt(2.9, 0)), 2);
    auto ten = spriteAt(10, 0);
    // The limit itself is excluded unless the last argument is true: 10 < 10 fails, 10 <= 10
    // holds.
    EXPECT_FALSE(TovMath::isDistanceWithin(*a, *ten, 10));
    EXPECT_TRUE(TovMath::isDistanceWithin(*a, *ten, 10, true));
    EXPECT_TRUE(TovMath::isDistanceWithin(*a, *ten, 10.5));

    auto& pool = TovPoint::get_pool();
    pool.clear();
    EXPECT_EQ(TovMath::distanceToPoint(*a, *TovPoint::weak(0, 7.9)), 7);
    EXPECT_FALSE(TovMath::isDistanceToPointWithin(*a, *TovPoint::weak(0, 8), 8));
    // Two weak points were used but one object is available: the first call returned it and the
    // second weak call took it again.
    EXPECT_EQ(pool.get_length(), 1);
}

TEST(TovAngleSprites, AnglesBetweenReferencePoints) {
    auto a = spriteAt(0, 0);
    auto b = spriteAt(0, 10);
    EXPECT_DOUBLE_EQ(TovAngle::angleBetween(*a, *b), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(TovAngle::angleBetween(*a, *b, true), 90);
    auto& pool = TovPoint::get_pool();
    pool.clear();
    EXPECT_DOUBLE_EQ(TovAngle::angleBetweenPoint(*a, *TovPoint::weak(-5, 0), true), 180);
    EXPECT_EQ(pool.get_length(), 1);
}

TEST(TovVelocitySprites, MoveAndAccelerate) {
    auto source = spriteAt(0, 0);
    auto dest = spriteAt(100.9, 0);
    // A time of 500 ms replaces the given speed of 60: 100 pixels in 0.5 s is 200 per second.
    TovVelocity::moveTowardsObject(*source, *dest, 60, 500);  // distance truncated to 100 -> speed 200
    EXPECT_DOUBLE_EQ(source->velocity->get_x(), 200);
    EXPECT_DOUBLE_EQ(source->velocity->get_y(), 0);

    TovVelocity::moveTowardsPoint(*source, *TovPoint::weak(0, -10), 30);
    // The cosine of a quarter turn is not exactly 0 in floating point, hence the tolerance.
    EXPECT_NEAR(source->velocity->get_x(), 0, 1e-12);
    EXPECT_DOUBLE_EQ(source->velocity->get_y(), -30);

    source->velocity->set(7, 7);
    TovVelocity::accelerateFromAngle(*source, std::numbers::pi, 50, 80, false);
    EXPECT_EQ(source->velocity->get_x(), 7);  // kept without reset
    EXPECT_DOUBLE_EQ(source->acceleration->get_x(), -50);
    // The limit is a magnitude, so its sign is dropped: cos(pi) * 80 is -80, but 80 is stored.
    EXPECT_GE(source->maxVelocity->get_x(), 0);
    EXPECT_GE(source->maxVelocity->get_y(), 0);
    EXPECT_DOUBLE_EQ(source->maxVelocity->get_x(), 80);

    // Setting a velocity does not move the sprite by itself, so its reference point is still (0,
    // 0) and the target lies straight along +y.
    TovVelocity::accelerateTowardsObject(*source, *spriteAt(0, 5), 10, 20);
    EXPECT_EQ(source->velocity->get_x(), 0);  // always reset
    EXPECT_NEAR(source->acceleration->get_y(), 10, 1e-12);
    EXPECT_NEAR(source->maxVelocity->get_y(), 20, 1e-12);

    source->set_facing(0x1001);
    auto v = TovVelocity::velocityFromFacing(*source, 10);
    // Both parts are 10 / sqrt(2) in size, so a diagonal keeps the total speed of 10.
    EXPECT_NEAR(v->get_x(), -7.0710678, 1e-6);
    EXPECT_NEAR(v->get_y(), 7.0710678, 1e-6);
    v->put();
}

TEST(TovMouseMath, MouseDistancesAnglesAndContainment) {
    FakeG::mouse->screenX = 30;
    FakeG::mouse->screenY = 40;
    FakeG::mouse->x = 5;
    FakeG::mouse->y = 5;
    auto s = spriteAt(0, 0);  // reference point (0, 0), top-left (-4, -4)
    EXPECT_EQ(TovMath::distanceToMouse<FakeG>(*s), 50);
    EXPECT_FALSE(TovMath::isDistanceToMouseWithin<FakeG>(*s, 50));
    EXPECT_TRUE(TovMath::isDistanceToMouseWithin<FakeG>(*s, 50, true));

    tovrina::math::TovRect r(0, 0, 5, 5);
    EXPECT_TRUE(TovMath::mouseInTovRect<FakeG>(true, &r));    // world (5, 5): on the edge
    EXPECT_FALSE(TovMath::mouseInTovRect<FakeG>(false, &r));  // screen (30, 40)
    // Without a rectangle there is no limit, so the answer is true.
    EXPECT_TRUE(TovMath::mouseInTovRect<FakeG>(false, nullptr));

    // The angle is taken from the top-left corner, not the reference point.
    FakeG::mouse->screenX = -4;
    FakeG::mouse->screenY = 6;
    auto& pool = TovPoint::get_pool();
    pool.clear();
    // From (-4, -4) to (-4, 6) the offset is (0, 10), which is 90 degrees; from the reference
    // point it would be (-4, 6), about 124 degrees.
    EXPECT_DOUBLE_EQ(TovAngle::angleBetweenMouse<FakeG>(s.get(), true), 90);
    EXPECT_EQ(pool.get_length(), 1);  // the screen position went back to the pool
    EXPECT_EQ(TovAngle::angleBetweenMouse<FakeG>(nullptr), 0);

    TovVelocity::moveTowardsMouse<FakeG>(*s, 25);
    // The direction starts at the top-left corner here too; measured from the reference point, x
    // would be about -13.9.
    EXPECT_NEAR(s->velocity->get_x(), 0, 1e-12);
    EXPECT_DOUBLE_EQ(s->velocity->get_y(), 25);
    TovVelocity::accelerateTowardsMouse<FakeG>(*s, 10, 20);
    // The velocity of 25 set by the move is reset before the acceleration takes over.
    EXPECT_EQ(s->velocity->get_y(), 0);
    EXPECT_DOUBLE_EQ(s->acceleration->get_y(), 10);
}
