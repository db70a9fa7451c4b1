// The frame buffer, pixel tests, stamping, colour replacement and setting the pixels.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/util/TovCollision.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::math::TovPoint;

namespace {

class SpritePixels : public testsupport::EngineStatics {
protected:
    void SetUp() override {
        EngineStatics::SetUp();
        TovG::cameras->reset();
    }

    static std::shared_ptr<BitmapData> opaque(int w, int h, uint32_t argb = 0xFF336699) {
        return std::make_shared<BitmapData>(w, h, true, argb);
    }
};

}  // namespace

TEST_F(SpritePixels, BufferIsBuiltOnlyWhenAPixelIsAskedFor) {
    auto s = TovSprite::create(100, 100, opaque(16, 16));
    for (int i = 0; i < 3; ++i) s->draw();
    EXPECT_FALSE(s->framePixels);
    EXPECT_TRUE(s->dirty);

    struct Case {
        double x, y;
        bool hit;
    };
    // The upper bounds are inclusive; the pixel one past the edge reads as transparent.
    for (Case c : {Case{100, 100, true}, {116, 100, false}, {99.9, 100, false}, {115.5, 115.5, true}}) {
        TovPoint p(c.x, c.y);
        EXPECT_EQ(s->pixelsOverlapPoint(p), c.hit) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(s->framePixels);
    EXPECT_FALSE(s->dirty);

    // Half faded: the buffer's pixel carries the alpha once (about 127.5), not once more on top.
    s->set_alpha(0.5);
    for (auto [mask, hit] : {std::pair{0xFF, false}, {129, false}, {127, true}, {100, true}}) {
        TovPoint p(100, 100);
        EXPECT_EQ(s->pixelsOverlapPoint(p, mask), hit) << mask;
    }
}

TEST_F(SpritePixels, AlphaCountsOnceWhenTheBufferIsOnScreen) {
    // With the buffer on screen as its own graphic, a change of alpha does not repaint it; the pixel
    // tests still see an opaque pixel at the sprite's alpha now.
    using tovrina::util::TovCollision;
    struct Case {
        double paintedAt, alpha;
        int hits, misses;  // a mask that hits, one that does not
    };
    auto opaqueSprite = TovSprite::create(0, 0, opaque(4, 4));
    for (Case c : {Case{1, 0.5, 127, 129}, {0.5, 1, 255, 256}, {0.5, 0.25, 63, 65}, {1, 0, 0, 1}}) {
        auto s = TovSprite::create(0, 0, opaque(4, 4));
        s->set_alpha(c.paintedAt);
        s->set_useFramePixels(true);
        s->set_alpha(c.alpha);
        for (auto [mask, hit] : {std::pair{c.hits, true}, {c.misses, false}}) {
            TovPoint p(1, 1);
            EXPECT_EQ(s->pixelsOverlapPoint(p, mask), hit) << c.paintedAt << " -> " << c.alpha << ", mask " << mask;
            EXPECT_EQ(TovCollision::pixelPerfectPointCheck(1, 1, *s, mask), hit)
                << c.paintedAt << " -> " << c.alpha << ", tolerance " << mask;
            EXPECT_EQ(TovCollision::pixelPerfectCheck(*s, *opaqueSprite, mask), hit)
                << c.paintedAt << " -> " << c.alpha << ", against an opaque sprite, tolerance " << mask;
        }
        EXPECT_TRUE(s->_frameGraphic);  // the buffer stayed on screen throughout
    }
}

TEST_F(SpritePixels, DrawFrameAndTheBuffersOwnGraphic) {
    auto s = TovSprite::create(0, 0, opaque(4, 4));
    s->dirty = false;
    s->drawFrame();  // tile path, buffer not in use: repainted even when clean
    ASSERT_TRUE(s->framePixels);
    EXPECT_FALSE(s->dirty);

    auto collectionFrame = s->_frame->parent;
    s->set_useFramePixels(true);  // built at once; the camera is given the buffer's own frame
    ASSERT_TRUE(s->_frameGraphic);
    EXPECT_EQ(s->_frame->parent, s->_frameGraphic.get());
    EXPECT_FALSE(TovG::bitmap->findKeyForBitmap(s->framePixels));  // kept out of the cache
    s->set_flipX(true);
    s->drawFrame();  // the buffer's graphic is in place: only clears dirty
    EXPECT_FALSE(s->dirty);
    s->set_useFramePixels(true);  // unchanged: nothing happens
    EXPECT_TRUE(s->_frameGraphic);
    s->set_useFramePixels(false);
    EXPECT_FALSE(s->_frameGraphic);
    EXPECT_EQ(s->_frame->parent, collectionFrame);
}

TEST_F(SpritePixels, SetPixelsFindsOrKeysTheBitmap) {
    auto known = opaque(4, 4);
    auto g = TovG::bitmap->add(known, false, "known");
    auto s = TovSprite::create();
    s->set_pixels(known);
    EXPECT_EQ(s->graphic, g);
    s->set_pixels(opaque(2, 2));
    EXPECT_EQ(s->graphic->key, "pixels");
    auto t = TovSprite::create();
    t->set_pixels(opaque(2, 2));
    EXPECT_EQ(t->graphic->key, "pixels0");
    EXPECT_EQ(t->numFrames, 1);
    EXPECT_THROW(t->set_pixels(nullptr), runtime::Error);
}

TEST_F(SpritePixels, StampDrawsIntoTheSharedSheet) {
    auto sheet = std::make_shared<BitmapData>(32, 16, true, 0);
    auto target = TovSprite::create();
    target->loadGraphic(sheet, true, 16, 16);
    auto other = TovSprite::create();
    other->loadGraphic(sheet, true, 16, 16);
    target->animation->set_frameIndex(1);
    auto brush = TovSprite::create(0, 0, opaque(4, 4, 0xFFFF0000));
    target->stamp(*brush, 2, 3);
    EXPECT_EQ(sheet->getPixel32(18, 3), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(21, 6), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(22, 3), 0u);
    EXPECT_EQ(other->get_pixels(), sheet);  // every sprite of the sheet shows it

    // A turned brush is copied unturned when the receiver is drawn pixel for pixel.
    auto strip = std::make_shared<BitmapData>(4, 1, true, 0);
    strip->setPixel32(0, 0, 0xFF00FF00);
    auto turned = TovSprite::create(0, 0, strip);
    turned->set_angle(90);
    auto receiver = TovSprite::create(0, 0, std::make_shared<BitmapData>(8, 8, true, 0));
    receiver->set_pixelPerfectRender(true);
    receiver->stamp(*turned, 1, 1);
    EXPECT_EQ(receiver->get_pixels()->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(receiver->get_pixels()->getPixel32(1, 2), 0u);

    auto empty = TovSprite::create();
    try {
        empty->stamp(*brush);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a TovSprite with no graphics.");
    }
}

TEST_F(SpritePixels, ReplaceColor) {
    auto s = TovSprite::create(0, 0, opaque(4, 4, 0xFF112233));
    s->dirty = false;
    EXPECT_FALSE(s->replaceColor(0xFF000000, 0xFFFFFFFF));
    EXPECT_FALSE(s->dirty);
    auto none = s->replaceColor(0xFF000000, 0xFFFFFFFF, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(s->dirty);
    auto all = s->replaceColor(static_cast<int32_t>(0xFF112233u), static_cast<int32_t>(0xFF445566u), true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 16u);
    EXPECT_EQ(s->get_pixels()->getPixel32(3, 3), 0xFF445566u);
    EXPECT_THROW(TovSprite::create()->replaceColor(0, 1), runtime::Error);
}
