// Sprites drawn through the real camera onto the headless stage: the picture at window resolution
// (2 window pixels per logical pixel) shows where each image pixel went.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/SpriteScene.h"
#include "tovrina/GraphicDefault.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::TovG;
using tovrina::TovObject;
using tovrina::TovSprite;

namespace {

// Each test adds sprites to a headless stage, calls frame(), and compares the outcome with values
// worked out by hand. Geometry tests go through logical(), which turns one logical pixel into its
// 2x2 block of window pixels, while others read single window pixels, the number of draw calls or
// the camera's own draw data. Colours are expected over an opaque black stage, so 0xFF000000 means
// nothing was drawn there. State set on the camera or the sprite carries over from one frame() to
// the next within a test, so the steps of a test depend on their order.
class SpriteDraw : public testsupport::SpriteScene {
protected:
    // Every window pixel of logical pixel (X, Y) holds `argb`.
    ::testing::AssertionResult logical(int X, int Y, uint32_t argb) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                uint32_t got = pixel(2 * X + dx, 2 * Y + dy);
                if (got != argb)
                    return ::testing::AssertionFailure() << "window (" << 2 * X + dx << ", " << 2 * Y + dy << ") is "
                                                         << std::hex << got << ", expected " << argb;
            }
        return ::testing::AssertionSuccess();
    }
};

// Straight ARGB over opaque black, as the stage picture stores it.
uint32_t overBlack(uint32_t argb) {
    // Over black the background adds nothing, so a channel is just colour times alpha. Adding 127
    // before dividing rounds to nearest: 150 at alpha 100 gives 15127 / 255 = 59, where plain
    // division would give 58.
    uint32_t a = argb >> 24;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return 0xFF000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

TEST_F(SpriteDraw, BuiltInImageFillsItsWindowRectangleAtScaleTwo) {
    auto sprite = add(TovSprite::create(10, 20));
    frame();
    ASSERT_TRUE(sprite->graphic);
    EXPECT_EQ(sprite->graphic->key, tovrina::GraphicDefault::CLASS_NAME);
    // A second copy of the built-in image serves as the reference, so the expected colours do not
    // come from the sprite being tested.
    auto image = std::make_shared<tovrina::GraphicDefault>(0, 0);
    ASSERT_EQ(image->get_width(), 16);
    // Logical (10, 20) starts at window (20, 40), and 16 image pixels cover 32 window pixels,
    // hence x 20..51 and y 40..71.
    for (int y = 40; y <= 71; ++y)
        for (int x = 20; x <= 51; ++x) {
            // Halving the distance from the corner undoes the scale: window x 23 is (23 - 20) / 2
            // = image column 1.
            uint32_t expected = overBlack(image->getPixel32((x - 20) / 2, (y - 40) / 2));
            uint32_t got = pixel(x, y);
            // Each channel may be off by 1, since the renderer's blend need not round as overBlack
            // does.
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_NEAR((got >> shift) & 0xFF, (expected >> shift) & 0xFF, 1) << x << ", " << y;
        }
    // Points one window pixel outside the rectangle, on each of its four sides, must still be
    // black.
    for (auto [x, y] : {std::pair{19, 40}, {52, 40}, {20, 39}, {20, 72}, {51, 72}, {52, 71}})
        EXPECT_EQ(pixel(x, y), 0xFF000000u) << x << ", " << y;
}

TEST_F(SpriteDraw, TransformsPlaceEachImagePixel) {
    // A 4x2 image at (100, 100); (u, v) -> the logical pixel it must land on.
    struct Case {
        std::string name;
        std::function<void(TovSprite&)> setUp;
        std::function<std::pair<int, int>(int, int)> to;
    };
    const Case cases[] = {
        {"plain", [](TovSprite&) {},
         [](int u, int v) {
             return std::pair{100 + u, 100 + v};
         }},
        {"flipX", [](TovSprite& s) { s.set_flipX(true); },
         [](int u, int v) {
             // The last column, u = 3, lands on x 100 and the first on 103, so the image mirrors
             // inside its own rectangle.
             return std::pair{103 - u, 100 + v};
         }},
        {"flipY", [](TovSprite& s) { s.set_flipY(true); },
         [](int u, int v) {
             return std::pair{100 + u, 101 - v};
         }},
        {"facing left",
         [](TovSprite& s) {
             // The flips for LEFT are registered first, so that set_facing finds them when it
             // looks the direction up.
             s.setFacingFlip(TovObject::LEFT, true, false);
             s.set_facing(TovObject::LEFT);
         },
         [](int u, int v) {
             return std::pair{103 - u, 100 + v};
         }},
        {"offset", [](TovSprite& s) { s.offset->set(2, 1); },
         [](int u, int v) {
             // The offset is subtracted from the position: 100 - 2 = 98 and 100 - 1 = 99.
             return std::pair{98 + u, 99 + v};
         }},
        {"origin at a corner, turned 90",
         [](TovSprite& s) {
             s.origin->set(0, 0);
             s.set_angle(90);
         },
         [](int u, int v) {
             // A pixel's centre (u + 0.5, v + 0.5) turns to (-(v + 0.5), u + 0.5) about (100,
             // 100). For v = 0 that is x 99.5, which lies in logical pixel 99, not 100.
             return std::pair{99 - v, 100 + u};
         }},
        {"origin at a corner, turned 180",
         [](TovSprite& s) {
             s.origin->set(0, 0);
             s.set_angle(180);
         },
         [](int u, int v) {
             return std::pair{99 - u, 99 - v};
         }},
        {"origin at a corner, turned -90",
         [](TovSprite& s) {
             s.origin->set(0, 0);
             s.set_angle(-90);
         },
         [](int u, int v) {
             return std::pair{100 + v, 99 - u};
         }},
        {"centred origin, turned 90",  // about (102, 101): (u, v) -> (102 - (v + 0.5 - 1), 101 + (u + 0.5 - 2))
         [](TovSprite& s) { s.set_angle(90); },
         [](int u, int v) {
             return std::pair{102 - v, 99 + u};
         }},
    };
    auto image = numbered(4, 2);
    for (const Case& c : cases) {
        // Without this the sprites of earlier cases would stay in the state and be drawn over the
        // same area.
        TovG::get_state()->clear();
        auto sprite = add(TovSprite::create(100, 100, image));
        c.setUp(*sprite);
        frame();
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 4; ++u) {
                auto [X, Y] = c.to(u, v);
                EXPECT_TRUE(logical(X, Y, image->getPixel32(u, v))) << c.name << ": pixel " << u << ", " << v;
            }
    }
}

TEST_F(SpriteDraw, ScaleGrowsAboutTheOrigin) {
    auto image = numbered(2, 2);
    auto sprite = add(TovSprite::create(50, 60, image));
    sprite->scale->set(2, 3);  // about the origin (51, 61): the image spans x 49..52, y 58..63
    frame();
    // One image pixel becomes a block 2 wide and 3 high: pixel (1, 1) covers x 51..52 and y
    // 61..63.
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 2; ++u)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_TRUE(logical(49 + 2 * u + i, 58 + 3 * v + j, image->getPixel32(u, v)));
    EXPECT_TRUE(logical(48, 58, 0xFF000000u));
    EXPECT_TRUE(logical(53, 63, 0xFF000000u));
    EXPECT_TRUE(logical(49, 64, 0xFF000000u));
}

TEST_F(SpriteDraw, ColourAndAlphaMultiplyTheImage) {
    auto sprite = add(TovSprite::create(100, 100));
    // White multiplied by a tint gives exactly the tint, so the next check can be exact.
    sprite->makeGraphic(4, 4, static_cast<int32_t>(0xFFFFFFFFu));
    sprite->set_color(0x8040C0);
    frame();
    EXPECT_TRUE(logical(101, 101, 0xFF8040C0u));
    // Back to no tint, so that only the alpha affects the second picture.
    sprite->set_color(0xFFFFFF);
    sprite->set_alpha(0.5);
    frame();
    uint32_t got = pixel(202, 202);
    EXPECT_EQ(got >> 24, 0xFFu);
    // White at half alpha over black is 127.5, which may be rounded either way.
    EXPECT_NEAR((got >> 16) & 0xFF, 128, 1);
    EXPECT_EQ((got >> 16) & 0xFF, got & 0xFF);
}

TEST_F(SpriteDraw, NothingReachesACameraThatCannotShowIt) {
    auto sprite = add(TovSprite::create(10, 10));
    sprite->makeGraphic(4, 4);
    frame();
    EXPECT_EQ(drawCalls(), 1);

    sprite->set_alpha(0);  // not even the frame buffer is rebuilt
    // Set by hand as a marker: it would be cleared if drawing got as far as rebuilding the buffer.
    sprite->dirty = true;
    frame();
    EXPECT_EQ(drawCalls(), 0);
    EXPECT_TRUE(sprite->dirty);

    // Each step undoes the previous cause, so the zero that follows can only come from the new
    // one.
    sprite->set_alpha(1);
    camera()->set_visible(false);
    frame();
    EXPECT_EQ(drawCalls(), 0);
    camera()->set_visible(true);

    sprite->_frame->type = tovrina::graphics::frames::TovFrame::EMPTY;
    frame();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(SpriteDraw, OnScreenEdgesAreStrict) {
    auto sprite = TovSprite::create(0, 0);
    sprite->makeGraphic(16, 16);
    struct Case {
        double x;
        bool on;
    };
    // Touching an edge still counts as on screen. The view is 240 wide: at x 240 the left side
    // meets its right edge, and at -16 the 16-wide sprite ends exactly at 0.
    for (Case c : {Case{240, true}, {240.5, false}, {-16, true}, {-16.5, false}}) {
        sprite->set_x(c.x);
        EXPECT_EQ(sprite->isOnScreen(), c.on) << c.x;
    }
    // Far from the scrolled view, yet seen: a scroll factor of 0 ignores the scroll.
    sprite->set_x(10);
    camera()->scroll->set(1000, 1000);
    EXPECT_FALSE(sprite->isOnScreen());
    sprite->scrollFactor->set(0, 0);
    EXPECT_TRUE(sprite->isOnScreen());
    camera()->scroll->set(0, 0);

    // Turned: a circle of radius 8 * 1.41421356237 about the origin.
    sprite->scrollFactor->set(1, 1);
    sprite->set_angle(45);
    // Well inside the view vertically, so only the left edge decides.
    sprite->set_y(100);
    // The centre is at x -11 and the radius about 11.31, so the circle reaches 0.31 into the view.
    // With the centre at -11.4 it stops about 0.09 short.
    sprite->set_x(-11 - 8);
    EXPECT_TRUE(sprite->isOnScreen());
    sprite->set_x(-11.4 - 8);
    EXPECT_FALSE(sprite->isOnScreen());
}

TEST_F(SpriteDraw, PixelPerfectRenderFloorsThePosition) {
    auto sprite = add(TovSprite::create(10.7, 0));
    sprite->makeGraphic(1, 1);
    sprite->origin->set(0, 0);
    sprite->set_pixelPerfectRender(true);
    // The negative case tells flooring from truncation, which would turn -0.5 into 0.
    for (auto [x, expected] : {std::pair{10.7, 10.0}, {-0.5, -1.0}}) {
        sprite->set_x(x);
        frame();
        // The position is 11 after both frames, so the data is written afresh each time and index
        // 0 belongs to the latest draw.
        ASSERT_EQ(camera()->_headTiles->position, 11);
        EXPECT_EQ(camera()->_headTiles->drawData[0], expected) << x;
    }
    sprite->set_pixelPerfectRender(std::nullopt);  // the camera's setting (off on the tile path)
    sprite->set_x(10.7);
    frame();
    EXPECT_EQ(camera()->_headTiles->drawData[0], 10.7);
}

TEST_F(SpriteDraw, ClippedFrameShowsItsPart) {
    auto image = numbered(16, 16);
    auto sprite = add(TovSprite::create(100, 100, image));
    // The caller's rectangle is itself rounded, halves going up: 0.5 to 1, 1.49 to 1, 10.5 to 11
    // and 3.5 to 4.
    auto clip = tovrina::math::TovRect::get(0.5, 1.49, 10.5, 3.5);
    sprite->set_clipRect(clip);
    EXPECT_EQ(clip->x, 1);
    EXPECT_EQ(clip->y, 1);
    EXPECT_EQ(clip->width, 11);
    EXPECT_EQ(clip->height, 4);
    frame();
    // The clip keeps columns 1..11 and rows 1..4, and the part stays where it was in the image:
    // its first pixel shows at (101, 101), not at the sprite's corner.
    EXPECT_TRUE(logical(101, 101, image->getPixel32(1, 1)));
    EXPECT_TRUE(logical(111, 104, image->getPixel32(11, 4)));
    EXPECT_TRUE(logical(100, 101, 0xFF000000u));
    EXPECT_TRUE(logical(112, 101, 0xFF000000u));
    EXPECT_TRUE(logical(101, 105, 0xFF000000u));
}

TEST_F(SpriteDraw, AFrameOfADestroyedGraphicSendsNothing) {
    auto sprite = add(TovSprite::create(0, 0, numbered(8, 8)));
    frame();
    EXPECT_EQ(drawCalls(), 1);
    // Letting go of the collection keeps the private frame; the graphic's last use goes with it.
    sprite->set_frames(nullptr);
    EXPECT_TRUE(sprite->_frame);
    EXPECT_TRUE(TovG::bitmap->cache().empty());
    frame();
    EXPECT_EQ(drawCalls(), 0);

    auto other = add(TovSprite::create(0, 0, numbered(8, 8)));
    TovG::bitmap->clearCache();  // destroys the graphic while the sprite still shows it
    frame();
    // The first sprite is still in the state, so a count of 0 covers both sprites.
    EXPECT_EQ(drawCalls(), 0);
}
