// Pixel-perfect overlap of sprites and points, walls around a camera, and the bitmap pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineStatics.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tile/TovTileblock.h"
#include "tovrina/util/TovBitmapDataPool.h"
#include "tovrina/util/TovCollision.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::util::TovBitmapDataPool;
using tovrina::util::TovCollision;

namespace {

class Collision : public testsupport::EngineStatics {
protected:
    void SetUp() override {
        EngineStatics::SetUp();
        TovBitmapDataPool::clear();
        TovBitmapDataPool::set_maxLength(8);
    }
    void TearDown() override {
        TovBitmapDataPool::clear();
        EngineStatics::TearDown();
    }
    static std::shared_ptr<TovSprite> solid(double x, double y, int w, int h, uint32_t argb = 0xFFFF0000) {
        return TovSprite::create(x, y, std::make_shared<BitmapData>(w, h, true, argb));
    }
};

}  // namespace

TEST_F(Collision, OverlapOfOpaqueAndTranslucentPixels) {
    struct Case {
        double bx, by;
        uint32_t argb;
        int tolerance;
        bool overlap;
    };
    const Case cases[] = {
        {15, 15, 0xFFFF0000, 1, true},  {15, 15, 0xFFFF0000, 255, true},
        {16, 16, 0xFFFF0000, 1, false}, {15.5, 0, 0xFFFF0000, 1, false},  // an overlap half a pixel wide
        {8, 8, 0x80FF0000, 128, true},  {8, 8, 0x80FF0000, 129, false},
        {8, 8, 0x00FF0000, 1, false},   {8, 8, 0x00FF0000, 0, true},
    };
    for (const auto& c : cases) {
        auto a = solid(0, 0, 16, 16, c.argb), b = solid(c.bx, c.by, 16, 16, c.argb);
        EXPECT_EQ(TovCollision::pixelPerfectCheck(*a, *b, c.tolerance), c.overlap)
            << c.bx << "," << c.by << " alpha " << (c.argb >> 24) << " tolerance " << c.tolerance;
    }
    // The engine's front door asks for full opacity unless told otherwise.
    auto a = solid(0, 0, 4, 4, 0xFEFF0000), b = solid(2, 2, 4, 4, 0xFEFF0000);
    EXPECT_FALSE(TovG::pixelPerfectOverlap(*a, *b));
    EXPECT_TRUE(TovG::pixelPerfectOverlap(*a, *b, 254));
}

TEST_F(Collision, OddPixelsAreFoundInTheSecondPass) {
    auto image = std::make_shared<BitmapData>(3, 1, true, 0);
    image->setPixel32(1, 0, 0xFFFFFFFF);
    auto a = TovSprite::create(0, 0, image), b = solid(0, 0, 3, 1);
    EXPECT_TRUE(TovCollision::pixelPerfectCheck(*a, *b));
    image->setPixel32(1, 0, 0);
    a->dirty = true;
    EXPECT_FALSE(TovCollision::pixelPerfectCheck(*a, *b));
}

TEST_F(Collision, DrawingPositionsTurnsAndScale) {
    // Scroll factors: with the camera scrolled 100 pixels, a fixed sprite and a scrolling one meet where
    // they are drawn, not where they are in the world.
    tovrina::TovCamera camera(0, 0, 240, 256);
    camera.scroll->set(100, 0);
    auto fixed = solid(100, 0, 16, 16), moving = solid(100, 0, 16, 16);
    fixed->scrollFactor->set(0, 0);
    EXPECT_FALSE(TovCollision::pixelPerfectCheck(*fixed, *moving, 1, &camera));
    fixed->set_x(0);
    EXPECT_TRUE(TovCollision::pixelPerfectCheck(*fixed, *moving, 1, &camera));
    camera.destroy();

    // A 16x4 bar turned a quarter turn about its centre reaches down to a block it misses upright.
    auto bar = solid(0, 0, 16, 4), block = solid(7, 8, 2, 2);
    EXPECT_FALSE(TovCollision::pixelPerfectCheck(*bar, *block));
    bar->set_angle(90);
    EXPECT_TRUE(TovCollision::pixelPerfectCheck(*bar, *block));
    EXPECT_TRUE(TovCollision::pixelPerfectCheck(*block, *bar));
    EXPECT_EQ(TovBitmapDataPool::length, 2);  // the scratch images went back to the pool
    block->set_x(12);                         // beside the turned bar
    EXPECT_FALSE(TovCollision::pixelPerfectCheck(*bar, *block));
    EXPECT_EQ(TovBitmapDataPool::length, 2);  // and were borrowed again

    // Scale plays no part: the frame image is tested at its own size.
    auto big = solid(0, 0, 16, 16), far = solid(20, 0, 16, 16);
    big->scale->set(4, 4);
    EXPECT_FALSE(TovCollision::pixelPerfectCheck(*big, *far));
}

TEST_F(Collision, PointsOnASprite) {
    auto s = solid(10, 10, 16, 16, 0xFFFFFFFF);
    s->set_alpha(0.5);
    // The frame image carries the sprite's alpha once: an opaque pixel at half alpha reads about 128.
    EXPECT_FALSE(TovCollision::pixelPerfectPointCheck(15, 15, *s, 200));
    EXPECT_TRUE(TovCollision::pixelPerfectPointCheck(15, 15, *s, 127));
    EXPECT_FALSE(TovCollision::pixelPerfectPointCheck(9, 15, *s, 1));
    // The rectangle's right and bottom edges count, and read past the image as transparent.
    EXPECT_FALSE(TovCollision::pixelPerfectPointCheck(26, 26, *s, 1));
    EXPECT_TRUE(TovCollision::pixelPerfectPointCheck(26, 26, *s, 0));
}

TEST_F(Collision, WallsAroundA240By256Camera) {
    tovrina::TovCamera camera(0, 0, 240, 256);
    using Box = std::vector<double>;
    auto boxes = [](const auto& group) {
        std::vector<Box> out;
        for (int i = 0; i < group->length; ++i) {
            auto wall = group->member(i);
            out.push_back({wall->x, wall->y, wall->get_width(), wall->get_height()});
            EXPECT_TRUE(wall->immovable);
            EXPECT_FALSE(wall->active);
        }
        return out;
    };
    auto outside = TovCollision::createCameraWall(camera, true, 16, true);
    EXPECT_EQ(boxes(outside),
              (std::vector<Box>{{-16, 16, 16, 224}, {240, 16, 16, 224}, {-16, -16, 272, 16}, {-16, 256, 272, 16}}));
    EXPECT_EQ((Box{TovG::worldBounds->x, TovG::worldBounds->y, TovG::worldBounds->width, TovG::worldBounds->height}),
              (Box{-16, -16, 272, 288}));
    auto inside = TovCollision::createCameraWall(camera, false, 16, true);
    EXPECT_EQ(boxes(inside),
              (std::vector<Box>{{0, 16, 16, 224}, {224, 16, 16, 224}, {0, 0, 240, 16}, {0, 240, 240, 16}}));
    EXPECT_EQ(TovG::worldBounds->width, 240);
    camera.destroy();
}

TEST_F(Collision, BitmapPoolKeepsTheNewestEight) {
    std::vector<std::shared_ptr<BitmapData>> put;
    for (int i = 0; i < 9; ++i) {
        put.push_back(std::make_shared<BitmapData>(4 + i, 4, true, 0));
        TovBitmapDataPool::put(put.back());
    }
    EXPECT_EQ(TovBitmapDataPool::length, 8);
    EXPECT_TRUE(put[0]->isDisposed());
    EXPECT_FALSE(put[1]->isDisposed());

    TovBitmapDataPool::clear();
    auto small = std::make_shared<BitmapData>(8, 8, true, 0x11111111),
         large = std::make_shared<BitmapData>(12, 12, true, 0x22222222);
    TovBitmapDataPool::put(small);
    TovBitmapDataPool::put(large);
    EXPECT_EQ(TovBitmapDataPool::get(10, 10, true, std::nullopt, true)->get_width(), 10);  // exact: a new one
    EXPECT_EQ(TovBitmapDataPool::get(10, 10, false)->get_transparent(), false);            // never a transparent one
    auto got = TovBitmapDataPool::get(10, 10, true, tovrina::util::TovColor(0));
    EXPECT_EQ(got, large);
    EXPECT_EQ(got->getPixel32(9, 9), 0u);             // the asked area is filled
    EXPECT_EQ(got->getPixel32(11, 11), 0x22222222u);  // the rest is as it was
    EXPECT_EQ(TovBitmapDataPool::length, 1);
    EXPECT_EQ(TovBitmapDataPool::get(4, 4)->getPixel32(0, 0), 0x11111111u);  // no fill colour: old content
    EXPECT_EQ(TovBitmapDataPool::get(2, 2)->getPixel32(0, 0), 0xFFFFFFFFu);  // new ones are opaque white

    std::vector<std::shared_ptr<BitmapData>> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(std::make_shared<BitmapData>(4, 4, true, 0));
        TovBitmapDataPool::put(five.back());
    }
    EXPECT_EQ(TovBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(TovBitmapDataPool::length, 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(five[i]->isDisposed()) << i;
    auto next = TovBitmapDataPool::get(4, 4);
    EXPECT_TRUE(next == five[3] || next == five[4]);
    EXPECT_FALSE(next->isDisposed());
    TovBitmapDataPool::set_maxLength(0);  // a pool that may hold nothing disposes what it gets
    auto last = std::make_shared<BitmapData>(1, 1);
    TovBitmapDataPool::put(last);
    EXPECT_TRUE(last->isDisposed());
    EXPECT_EQ(TovBitmapDataPool::length, 0);
}
