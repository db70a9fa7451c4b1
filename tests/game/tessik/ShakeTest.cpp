// Shaking a sprite in place: steps on the timer, bounded, put back exactly at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/ShellGame.h"
#include "tessik/effects/TesShakeSprite.h"
#include "tovrina/TovSprite.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovTimer.h"

using tessik::effects::TesShakeSprite;
using tovrina::TovSprite;

namespace {

struct ShakeTest : testsupport::ShellGame {
    std::shared_ptr<TovSprite> sprite = TovSprite::create(40, 60);
};

}  // namespace

// The title menu's refused continue: 50 steps of half a pixel, never more than 2 pixels away.
TEST_F(ShakeTest, StaysWithinItsSpaceAndEndsWhereItBegan) {
    auto shake = TesShakeSprite::shake(sprite, 0.5, 0.5, 2, 0.01, true);
    EXPECT_EQ(shake->timer->loops, 50);
    bool moved = false;
    for (int frame = 0; frame < 29; ++frame) {
        step();
        ASSERT_TRUE(TesShakeSprite::isShaking(sprite));
        EXPECT_LE(std::abs(sprite->x - 40), 2);
        EXPECT_LE(std::abs(sprite->y - 60), 2);
        moved = moved || sprite->x != 40 || sprite->y != 60;
    }
    EXPECT_TRUE(moved);
    steps(3);
    EXPECT_FALSE(TesShakeSprite::isShaking(sprite));
    EXPECT_EQ(sprite->x, 40);
    EXPECT_EQ(sprite->y, 60);
    EXPECT_EQ(TesShakeSprite::shake(sprite, 0.5, 1, 2, 0.1)->timer->loops, 5);
}

TEST_F(ShakeTest, AStrongShakeLandsOnItsBounds) {
    TesShakeSprite::shake(sprite, 2, 5, 2, 0.05);
    std::set<double> xs, ys;
    for (int frame = 0; frame < 100; ++frame) {
        step();
        xs.insert(sprite->x);
        ys.insert(sprite->y);
    }
    for (double x : xs) EXPECT_TRUE(x == 38 || x == 40 || x == 42) << x;
    for (double y : ys) EXPECT_TRUE(y == 58 || y == 60 || y == 62) << y;
    EXPECT_EQ(xs.count(38) + xs.count(42), 2u);
}

TEST_F(ShakeTest, ARestartIsCentredWhereTheFirstShakeBegan) {
    auto first = TesShakeSprite::shake(sprite, 1, 1, 3, 0.02);
    steps(10);
    EXPECT_EQ(TesShakeSprite::shake(sprite, 5, 9, 9, 0.5, false), first);  // the running one, unchanged
    EXPECT_EQ(first->strength, 1);
    auto second = TesShakeSprite::shake(sprite, 0.3, 1, 3, 0.02, true);
    EXPECT_EQ(second->originalPos->get_x(), 40);
    EXPECT_EQ(second->originalPos->get_y(), 60);
    steps(30);
    EXPECT_FALSE(TesShakeSprite::isShaking(sprite));
    EXPECT_EQ(sprite->x, 40);
    EXPECT_EQ(sprite->y, 60);
}

// A duration shorter than the interval gives no loop count: the shake goes on until stopped.
TEST_F(ShakeTest, AShakeWithoutLoopsRunsUntilStopped) {
    TesShakeSprite::stopShaking(sprite);  // nothing to stop
    EXPECT_FALSE(TesShakeSprite::isShaking(sprite));
    auto shake = TesShakeSprite::shake(sprite, 0.05, 1, 4, 0.1);
    EXPECT_EQ(shake->timer->loops, 0);
    steps(300);
    EXPECT_TRUE(TesShakeSprite::isShaking(sprite));
    TesShakeSprite::stopShaking(sprite);
    EXPECT_FALSE(TesShakeSprite::isShaking(sprite));
    EXPECT_EQ(sprite->x, 40);
    EXPECT_EQ(sprite->y, 60);
    EXPECT_TRUE(shake->object.expired());  // back in the pool, cleared
}

// A sprite that dies while bound (a state switch ends every timer) leaves no binding behind.
TEST_F(ShakeTest, ASpriteThatDiedWhileShakingIsNotShaking) {
    auto other = TovSprite::create(1, 2);
    const TovSprite* where = other.get();
    TesShakeSprite::shake(other, 0.05, 1, 4, 0.1);
    other.reset();
    EXPECT_EQ(TesShakeSprite::boundObjects().count(where), 1u);
    auto next = TovSprite::create();
    EXPECT_FALSE(TesShakeSprite::isShaking(next));
    steps(20);  // the old timer's steps find no sprite
    EXPECT_FALSE(TesShakeSprite::isShaking(next));
}
