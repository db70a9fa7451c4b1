/*
 * Exercises TovObject without a running game: tests set fields such as velocity or touching, call
 * update(seconds) by hand and read the result. An update records the former position in last,
 * rolls touching into wasTouching and moves the object. Overlap, screen and world tests compare
 * positions, in world space or, given a camera, in screen space. Points come from a shared pool
 * and are given back with put.
 */
#include <gtest/gtest.h>

#include "tovrina/TovG.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovObject.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/math/TovRect.h"

using tovrina::TovObject;

TEST(TovObject, NewObjectDefaults) {
    auto o = TovObject::create(10, 20, 8, 8);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_TRUE(o->get_solid());
    EXPECT_TRUE(o->moves);
    EXPECT_FALSE(o->immovable);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->maxVelocity->get_x(), 10000);
    EXPECT_EQ(o->maxVelocity->get_y(), 10000);
    EXPECT_EQ(o->last->get_x(), 10);
    EXPECT_EQ(o->last->get_y(), 20);
    EXPECT_EQ(o->scrollFactor->get_x(), 1);
    EXPECT_FALSE(o->pixelPerfectPosition);
    EXPECT_EQ(o->tovrinaType, 1);
    // solid is a view of allowCollisions, not a separate flag: clearing it clears the direction
    // bits.
    o->set_solid(false);
    EXPECT_EQ(o->allowCollisions, 0);
}

TEST(TovObject, AccelerationMovesByTheExactUniformDistance) {
    auto o = TovObject::create();
    o->acceleration->set_x(100);
    o->update(0.1);
    EXPECT_EQ(o->velocity->get_x(), 10);
    // The speed goes from 0 to 10 and the move uses the mean of the two: 5 * 0.1 = 0.5, not 10 *
    // 0.1 = 1.
    EXPECT_EQ(o->x, 0.5);
    EXPECT_EQ(o->last->get_x(), 0);
}

TEST(TovObject, DragStopsAtZeroAndYieldsToAcceleration) {
    auto o = TovObject::create();
    o->velocity->set_x(5);
    o->drag->set_x(100);
    // Drag takes 100 * 0.1 = 10, more than the speed of 5, and is cut at 0 instead of turning the
    // motion round.
    o->update(0.1);
    EXPECT_EQ(o->velocity->get_x(), 0);

    auto n = TovObject::create();
    n->velocity->set_x(-5);
    n->drag->set_x(10);
    n->update(0.1);
    EXPECT_EQ(n->velocity->get_x(), -4);

    auto a = TovObject::create();
    a->drag->set_x(1000);
    a->acceleration->set_x(10);
    a->update(0.1);
    EXPECT_EQ(a->velocity->get_x(), 1);  // drag ignored while accelerating
}

TEST(TovObject, MaximumVelocityAndAngularMotion) {
    auto o = TovObject::create();
    o->velocity->set_x(500);
    o->maxVelocity->set_x(100);
    o->update(0.1);
    EXPECT_EQ(o->velocity->get_x(), 100);
    EXPECT_EQ(o->x, 30);  // half the change before moving: (500 + 100) / 2 * 0.1
    // A maximum of 0 means no limit, not standstill.
    o->maxVelocity->set_x(0);
    o->velocity->set_x(500);
    o->update(0.1);
    EXPECT_EQ(o->velocity->get_x(), 500);

    auto r = TovObject::create();
    r->angularAcceleration = 100;
    r->update(0.1);
    EXPECT_EQ(r->angularVelocity, 10);
    EXPECT_EQ(r->angle, 0.5);
}

TEST(TovObject, NotMovingStillRollsTouchingAndRecordsLast) {
    auto o = TovObject::create(1, 2);
    o->moves = false;
    o->velocity->set_x(50);
    o->touching = TovObject::FLOOR;
    o->x = 7;
    // With moves off the velocity is ignored, but the bookkeeping still runs: last takes the 7 set
    // by hand, and touching moves to wasTouching and is cleared.
    o->update(0.1);
    EXPECT_EQ(o->x, 7);
    EXPECT_EQ(o->last->get_x(), 7);
    EXPECT_EQ(o->velocity->get_x(), 50);
    EXPECT_EQ(o->wasTouching, TovObject::FLOOR);
    EXPECT_EQ(o->touching, 0);
}

TEST(TovObject, HurtKillsAndNegativeDamageHeals) {
    auto o = TovObject::create();
    // Damage is subtracted: 1 - (-2) = 3, then 3 - 3 = 0, and reaching 0 kills.
    o->hurt(-2);
    EXPECT_EQ(o->health, 3);
    o->hurt(3);
    EXPECT_EQ(o->health, 0);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);
}

TEST(TovObject, OverlapsUseStrictEdgesAndPointsAreHalfOpen) {
    auto a = TovObject::create(0, 0, 10, 10);
    auto b = TovObject::create(10, 0, 10, 10);
    EXPECT_FALSE(a->overlaps(b.get()));
    EXPECT_TRUE(a->overlapsAt(1, 0, b.get()));
    b->x = 9.5;
    EXPECT_TRUE(a->overlaps(b.get()));
    auto p = tovrina::math::TovPoint::get(0, 0);
    EXPECT_TRUE(a->overlapsPoint(*p));
    p->set(10, 0);
    EXPECT_FALSE(a->overlapsPoint(*p));
    p->put();
    // Only the screen-space test hands a weak point back to its pool.
    auto weak = tovrina::math::TovPoint::weak(5, 5);
    // The pool length is read after the weak point was taken, so an unchanged length shows that
    // the world-space test did not give the point back.
    const int32_t pooled = tovrina::math::TovPoint::get_pool().get_length();
    EXPECT_TRUE(a->overlapsPoint(*weak));
    EXPECT_EQ(tovrina::math::TovPoint::get_pool().get_length(), pooled);
    EXPECT_TRUE(a->overlapsPoint(*weak, true, std::make_shared<tovrina::TovCamera>(0, 0, 240, 256, 1)));
    EXPECT_EQ(tovrina::math::TovPoint::get(), weak);  // back in the pool, handed out next
}

TEST(TovObject, OverlapsWithAGroupTestEveryMember) {
    using Group = tovrina::group::TovTypedGroup<tovrina::TovBasic>;
    auto a = TovObject::create(0, 0, 10, 10);
    auto empty = std::make_shared<Group>();
    EXPECT_FALSE(a->overlaps(empty.get()));
    auto group = std::make_shared<Group>();
    auto far = TovObject::create(50, 0, 10, 10);
    auto killed = TovObject::create(5, 5, 10, 10);
    group->add(far);
    group->add(killed);
    killed->kill();
    EXPECT_TRUE(a->overlaps(group.get()));  // a killed member is still tested
    EXPECT_FALSE(a->overlapsAt(100, 100, group.get()));
    EXPECT_TRUE(a->overlapsAt(45, 0, group.get()));  // standing at (45, 0) it meets `far`
}

TEST(TovObject, ResetAndDestroy) {
    auto o = TovObject::create(5, 5, 4, 4);
    o->velocity->set(3, 4);
    o->touching = TovObject::ANY;
    o->kill();
    o->reset(1, 2);
    EXPECT_EQ(o->x, 1);
    EXPECT_EQ(o->last->get_y(), 2);
    EXPECT_EQ(o->velocity->get_x(), 0);
    EXPECT_EQ(o->touching, 0);
    EXPECT_TRUE(o->exists);
    // Holding a reference keeps the point's address from being reused, so finding it again below
    // proves that it came from the pool.
    auto velocity = o->velocity;
    o->destroy();
    EXPECT_EQ(o->velocity, nullptr);
    EXPECT_EQ(o->last, nullptr);
    EXPECT_EQ(o->_rect, nullptr);
    bool pooled = false;  // the velocity is among the points the pool hands out
    // The length is read once before the loop, so get is called no more often than there are
    // pooled points and need not make a new one. Once the point is found, the short circuit stops
    // further takes.
    for (int32_t n = tovrina::math::TovPoint::get_pool().get_length(); n > 0; --n)
        pooled = pooled || tovrina::math::TovPoint::get() == velocity;
    EXPECT_TRUE(pooled);
    o->update(0.1);  // a destroyed object that is still updated does not crash
}

TEST(TovObject, JustTouchedOnlyInTheFirstStep) {
    auto o = TovObject::create();
    o->touching = TovObject::DOWN;
    EXPECT_TRUE(o->justTouched(TovObject::FLOOR));
    // Rolls touching into wasTouching without any motion, since no time passes; the same contact
    // set again is then no longer new.
    o->update(0);
    o->touching = TovObject::DOWN;
    EXPECT_FALSE(o->justTouched(TovObject::FLOOR));
    EXPECT_TRUE(o->isTouching(TovObject::FLOOR));
}

TEST(TovObject, WorldBoundsAndScreenCentre) {
    tovrina::TovG::initStatics();
    tovrina::TovG::width = 240;
    tovrina::TovG::height = 256;
    tovrina::TovG::worldBounds->set(-10, -10, 260, 276);
    auto o = TovObject::create(-20, 0, 10, 10);
    EXPECT_FALSE(o->inWorldBounds());  // right edge exactly on the bounds' left edge
    // Moves the right edge from -10 to -9, inside the bounds that start at -10.
    o->x = -19;
    EXPECT_TRUE(o->inWorldBounds());
    o->screenCenter(tovrina::util::TovAxes::X);
    EXPECT_EQ(o->x, 115);
    EXPECT_EQ(o->y, 0);
    o->screenCenter();
    EXPECT_EQ(o->y, 123);
    tovrina::TovG::destroyStatics();
}

TEST(TovObject, ScreenPositionFollowsTheCameraScroll) {
    auto cam = std::make_shared<tovrina::TovCamera>(0, 0, 240, 256, 1);
    cam->scroll->set(100, 50);
    auto o = TovObject::create(103.7, 49.5, 10, 10);
    auto p = o->getScreenPosition(nullptr, cam);
    EXPECT_NEAR(p->get_x(), 3.7, 1e-12);
    EXPECT_EQ(p->get_y(), -0.5);
    o->pixelPerfectPosition = true;
    o->getScreenPosition(p, cam);
    // Pixel-perfect positions are rounded down, not toward zero: 3.7 gives 3 and -0.5 gives -1.
    EXPECT_EQ(p->get_x(), 3);
    EXPECT_EQ(p->get_y(), -1);
    o->scrollFactor->set(0, 0);  // fixed to the screen
    o->getScreenPosition(p, cam);
    EXPECT_EQ(p->get_x(), 103);
    p->put();

    auto left = TovObject::create(90, 60, 10, 10);  // right edge exactly on the camera's left border
    EXPECT_FALSE(left->isOnScreen(cam));
    left->x = 91;
    EXPECT_TRUE(left->isOnScreen(cam));

    // The object follows the camera's setting until it is given its own, which then wins.
    EXPECT_FALSE(o->isPixelPerfectRender(cam));
    cam->pixelPerfectRender = true;
    EXPECT_TRUE(o->isPixelPerfectRender(cam));
    o->pixelPerfectRender = false;
    EXPECT_FALSE(o->isPixelPerfectRender(cam));

    // In screen space a fixed object overlaps what the scrolled camera shows at its place.
    auto hud = TovObject::create(0, 0, 10, 10);
    hud->scrollFactor->set(0, 0);
    auto world = TovObject::create(105, 55, 10, 10);
    // On screen the world object lies at 105 - 100 = 5 and 55 - 50 = 5, inside the fixed 10 by 10
    // square, though in world space the two are far apart.
    EXPECT_FALSE(hud->overlaps(world.get()));
    EXPECT_TRUE(hud->overlaps(world.get(), true, cam));
    auto point = tovrina::math::TovPoint::get(105, 55);
    EXPECT_TRUE(hud->overlapsPoint(*point, true, cam));
    point->put();
}
