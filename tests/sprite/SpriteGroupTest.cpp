// Sprite groups: what the group passes to its members, and how members enter and leave it.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>

#include "platform/display/BitmapData.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/group/TovTypedSpriteGroup.h"
#include "tovrina/math/TovPoint.h"

using tovrina::TovCamera;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::group::TovSpriteGroup;
using tovrina::group::TovTypedSpriteGroup;

namespace {

class SpriteGroups : public testsupport::EngineStatics {
protected:
    static std::shared_ptr<TovSprite> sprite(double x, double y, int w = 16) {
        auto s = TovSprite::create(x, y);
        s->makeGraphic(w, 16);
        return s;
    }
};

}  // namespace

TEST_F(SpriteGroups, MembersMoveWithTheGroupAndKeepWorldPositions) {
    auto g = TovSpriteGroup::create(100, 50);
    EXPECT_EQ(g->tovrinaType, tovrina::TovBasic::SPRITEGROUP);
    auto s = g->add(sprite(3, 4));
    EXPECT_EQ(s->x, 103);
    EXPECT_EQ(s->y, 54);

    g->set_x(105);  // every member, existing or not
    auto gone = g->add(sprite(0, 0));
    gone->set_exists(false);
    g->set_x(110);
    EXPECT_EQ(s->x, 113);
    EXPECT_EQ(gone->x, 110);
    g->setPosition(120, 50);  // only existing members
    EXPECT_EQ(s->x, 123);
    EXPECT_EQ(gone->x, 110);
    EXPECT_EQ(g->x, 120);

    g->set_exists(false);
    EXPECT_FALSE(s->exists);
    g->set_x(200);  // a group that does not exist moves only itself
    EXPECT_EQ(s->x, 123);
    g->set_exists(true);

    g->set_alpha(0.5);
    g->remove(s);
    EXPECT_EQ(s->x, 123 - 200);
    EXPECT_EQ(s->alpha, 0.5);  // the alpha stays multiplied
}

TEST_F(SpriteGroups, AlphaColourAndFlagsReachEveryMember) {
    auto g = TovSpriteGroup::create();
    auto a = g->add(sprite(0, 0));
    auto b = g->add(sprite(0, 0));
    b->set_alpha(0.5);
    g->set_alpha(0.5);
    EXPECT_EQ(a->alpha, 0.5);
    EXPECT_EQ(b->alpha, 0.25);
    g->set_alpha(0);
    g->set_alpha(0.8);  // from 0 the factor is 0: members stay at 0
    EXPECT_EQ(a->alpha, 0);
    EXPECT_EQ(g->alpha, 0.8);
    g->set_alpha(1);
    EXPECT_EQ(g->set_alpha(1.5), 1);  // clamped to the value held: nothing passed on

    g->set_color(0x00FF00);
    EXPECT_EQ(b->color, 0x00FF00);
    EXPECT_TRUE(b->useColorTransform);
    g->set_flipX(true);
    g->set_facing(tovrina::TovObject::LEFT);
    g->set_angle(30);
    EXPECT_TRUE(a->flipX);
    EXPECT_EQ(a->facing, tovrina::TovObject::LEFT);
    EXPECT_EQ(a->angle, 30);
    g->set_visible(false);
    EXPECT_FALSE(b->visible);

    g->scale->set_x(3);  // absolute copies of the group's point
    EXPECT_EQ(a->scale->get_x(), 3);
    EXPECT_EQ(a->scale->get_y(), 1);
    g->offset->set(2, 5);
    EXPECT_EQ(b->offset->get_y(), 5);

    auto cams = std::make_shared<tovrina::TovCameraList>();
    g->set_cameras(TovCamera::defaultCameras);  // the list its getter already reports: nothing passed
    EXPECT_FALSE(a->_cameras);
    g->set_cameras(cams);
    EXPECT_EQ(a->_cameras, cams);
}

TEST_F(SpriteGroups, SizeSpansTheMembers) {
    auto g = TovSpriteGroup::create();
    EXPECT_EQ(g->get_width(), 0);
    g->add(sprite(10, 0, 16));
    auto far = g->add(sprite(40, 0, 8));
    far->set_exists(false);
    EXPECT_EQ(g->get_width(), 38);  // existing or not
    g->set_width(500);
    EXPECT_EQ(g->get_width(), 38);
}

TEST_F(SpriteGroups, KillResetAndClone) {
    auto g = TovSpriteGroup::create(0, 0);
    auto a = g->add(sprite(5, 5));
    g->kill();
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(a->exists);
    g->reset(0, 0);
    EXPECT_TRUE(g->exists);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);

    g->set_x(7);
    auto copy = std::static_pointer_cast<TovSpriteGroup>(g->clone());
    ASSERT_EQ(copy->get_length(), 1);
    auto member = std::static_pointer_cast<TovSprite>((*copy->get_members())[0]);
    EXPECT_EQ(member->x, 7);  // the clone starts at (0, 0) and is moved by the new group
    EXPECT_EQ(member->frames, a->frames);

    // The group draws nothing of its own: image operations are ignored.
    g->makeGraphic(4, 4);
    EXPECT_FALSE(g->graphic);
    g->destroy();
    EXPECT_FALSE(g->group);
}

TEST_F(SpriteGroups, PointQueriesAskEachVisibleMemberWithThePointOnce) {
    auto cam = std::make_shared<TovCamera>(0, 0, 240, 256, 1);
    TovG::camera = cam;
    auto g = TovSpriteGroup::create();
    g->add(sprite(0, 0));
    g->add(sprite(100, 100));
    auto& pool = tovrina::math::TovPoint::get_pool();
    pool.clear();
    EXPECT_TRUE(g->overlapsPoint(*tovrina::math::TovPoint::weak(105, 105)));
    EXPECT_EQ(pool.get_length(), 1);  // handed back once
    EXPECT_FALSE(g->overlapsPoint(*tovrina::math::TovPoint::weak(50, 50)));
    EXPECT_TRUE(g->isOnScreen(cam));
    cam->destroy();
    TovG::camera = nullptr;
}

TEST_F(SpriteGroups, TypedGroupsHandBackTheirType) {
    struct Ball : TovSprite {
        static std::shared_ptr<Ball> create() {
            std::shared_ptr<Ball> b(new Ball());
            b->init(0, 0, std::nullopt);
            return b;
        }
    };
    auto g = TovTypedSpriteGroup<Ball>::create(10, 10);
    std::shared_ptr<Ball> ball = g->add(Ball::create());
    EXPECT_EQ(ball->x, 10);
    EXPECT_EQ(g->typedGroup()->member(0), ball);
    auto copy = g->clone();
    EXPECT_TRUE(std::dynamic_pointer_cast<TovTypedSpriteGroup<Ball>>(copy));
}
