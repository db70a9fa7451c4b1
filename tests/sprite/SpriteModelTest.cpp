// The sprite's record: construction, graphic loading, frame sizes, hitbox helpers and use counts.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tovrina/GraphicDefault.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/GraphicLogo.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::TovSprite;

namespace {

// These tests check the values a sprite holds after construction, loading, resizing, cloning and
// recolouring, without drawing a frame. Most build a plain grey bitmap with image(), hand it to a
// sprite, and read the fields that follow from it, such as frame size, hitbox, origin and offset.
// Others use the shared bitmap cache in TovG, where graphics are found by key and dropped when
// their use count falls to zero.
class SpriteModel : public testsupport::EngineStatics {
protected:
    static std::shared_ptr<BitmapData> image(int w, int h) {
        return std::make_shared<BitmapData>(w, h, true, 0xFF808080);
    }
};

}  // namespace

TEST_F(SpriteModel, BuiltInImagesReadTheirResourceNameWhenMade) {
    using tovrina::GraphicDefault;
    using tovrina::system::GraphicLogo;
    // Both names are saved before the swap because they are static: each class must get its own
    // back, or later users of the built-in images would load the wrong one.
    const std::string defaultName = GraphicDefault::resourceName, logoName = GraphicLogo::resourceName;
    GraphicDefault::resourceName = logoName;
    GraphicLogo::resourceName = defaultName;
    // With the names swapped, each class reports the other image's width, which shows that the
    // name is looked up at construction.
    const int defaultWidth = GraphicDefault(0, 0).get_width();
    const int logoWidth = GraphicLogo(0, 0).get_width();
    GraphicDefault::resourceName = defaultName;
    GraphicLogo::resourceName = logoName;
    EXPECT_EQ(defaultWidth, 100);
    EXPECT_EQ(logoWidth, 16);
    EXPECT_EQ(GraphicDefault(0, 0).get_width(), 16);
}

TEST_F(SpriteModel, MadeWithoutAnImage) {
    auto s = TovSprite::create(3, 4);
    EXPECT_EQ(s->x, 3);
    EXPECT_EQ(s->y, 4);
    EXPECT_FALSE(s->graphic);
    EXPECT_FALSE(s->frames);
    EXPECT_FALSE(s->frame);
    EXPECT_EQ(s->frameWidth + s->frameHeight + s->numFrames, 0);
    EXPECT_EQ(s->width + s->height, 0);
    EXPECT_EQ(s->scale->get_x(), 1);
    EXPECT_EQ(s->scale->get_y(), 1);
    EXPECT_EQ(s->origin->get_x() + s->origin->get_y() + s->offset->get_x() + s->offset->get_y(), 0);
    EXPECT_FALSE(s->useFramePixels);  // the tile path builds the frame buffer only on demand
    EXPECT_EQ(s->facing, tovrina::TovObject::RIGHT);
    EXPECT_EQ(s->color, 0xFFFFFF);
    EXPECT_EQ(s->tovrinaType, tovrina::TovBasic::OBJECT);
}

TEST_F(SpriteModel, LoadGraphicCutsFrames) {
    struct Case {
        int w, h;
        bool animated;
        int fw, fh;
        int frames, frameW, frameH;
    };
    // A frame size of 0 is worked out by loadGraphic. An animated sheet gets square frames of its
    // shorter side, so 64x16 gives four of 16x16. A width of 8 with height 0 gives 8x8 frames, so
    // 32x16 holds 4 x 2 = 8. A sheet that is not animated is a single frame.
    const Case cases[] = {
        {64, 16, true, 0, 0, 4, 16, 16},
        {64, 16, false, 0, 0, 1, 64, 16},
        {16, 64, true, 0, 0, 4, 16, 16},
        {32, 16, true, 8, 0, 8, 8, 8},
    };
    for (const Case& c : cases) {
        auto s = TovSprite::create();
        s->loadGraphic(image(c.w, c.h), c.animated, c.fw, c.fh);
        EXPECT_EQ(s->numFrames, c.frames) << c.w << "x" << c.h;
        EXPECT_EQ(s->frameWidth, c.frameW);
        EXPECT_EQ(s->frameHeight, c.frameH);
        EXPECT_EQ(s->width, c.frameW);  // the hitbox is the frame
        EXPECT_EQ(s->origin->get_x(), c.frameW / 2.0);
        EXPECT_EQ(s->origin->get_y(), c.frameH / 2.0);
    }
    auto s = TovSprite::create();
    s->loadGraphic(std::string("no/such/asset.png"));  // no graphic: unchanged
    EXPECT_FALSE(s->graphic);

    s->makeGraphic(10, 4);
    EXPECT_EQ(s->numFrames, 1);
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->height, 4);
    // (9, 3) is the last pixel of the 10x4 image, and the default colour is opaque white.
    EXPECT_EQ(s->get_pixels()->getPixel32(9, 3), 0xFFFFFFFFu);
}

TEST_F(SpriteModel, RotatedSheetsAreBakedOncePerKey) {
    auto strip = image(64, 16);  // four square frames
    TovG::bitmap->add(strip, false, "strip");
    auto a = TovSprite::create();
    a->loadRotatedGraphic(std::string("strip"), 16);
    // 16 rotations share the full circle: 360 / 16 = 22.5 degrees.
    EXPECT_EQ(a->bakedRotationAngle, 22.5);
    EXPECT_EQ(a->numFrames, 16);
    // The key joins the source key, the number of rotations and a flag, so the same request finds
    // the same sheet.
    ASSERT_TRUE(TovG::bitmap->get(std::string("strip:16:false")));
    auto sheet = TovG::bitmap->get(std::string("strip:16:false"));
    auto b = TovSprite::create();
    b->loadRotatedGraphic(std::string("strip"), 16);
    EXPECT_EQ(b->graphic, sheet);  // found in the cache, not drawn again
    EXPECT_EQ(sheet->get_useCount(), 2);

    auto c = TovSprite::create();
    c->loadRotatedGraphic(std::string("strip"), 16, 5);  // index 5 of 4 frames: frame 1
    // The key holds the wrapped frame index, 5 % 4 = 1, not the index that was passed.
    EXPECT_TRUE(TovG::bitmap->get(std::string("strip:1:16:false")));

    auto d = TovSprite::create();
    TovG::bitmap->add(image(10, 10), false, "brush");
    // A turned 10x10 image needs its diagonal, about 14.14, so frames grow to 15. The hitbox keeps
    // the size of the brush, and the offset centres it: (15 - 10) / 2 = 2.5.
    d->loadRotatedGraphic(std::string("brush"), 8, -1, false, true);
    EXPECT_EQ(d->frameWidth, 15);
    EXPECT_EQ(d->width, 10);
    EXPECT_EQ(d->offset->get_x(), 2.5);
    EXPECT_EQ(d->offset->get_y(), 2.5);
    EXPECT_EQ(d->bakedRotationAngle, 45);
}

TEST_F(SpriteModel, UseCountsFollowTheGraphic) {
    auto ga = TovG::bitmap->add(image(8, 8), false, "a");
    auto gb = TovG::bitmap->add(image(8, 8), false, "b");
    auto s = TovSprite::create(0, 0, ga);
    EXPECT_EQ(ga->get_useCount(), 1);
    // Setting the graphic already held must not count it a second time.
    s->set_graphic(ga);
    EXPECT_EQ(ga->get_useCount(), 1);
    gb->set_useCount(1);  // kept alive by another user
    s->loadGraphic(gb);
    EXPECT_EQ(gb->get_useCount(), 2);
    EXPECT_EQ(ga->get_useCount(), 0);
    EXPECT_FALSE(TovG::bitmap->get(std::string("a")));  // its last use went: dropped from the cache
    s->destroy();
    // Destroying the sprite gives back only its own use, leaving the one set by hand.
    EXPECT_EQ(gb->get_useCount(), 1);
}

TEST_F(SpriteModel, DroppingTheCollectionKeepsThePrivateFrame) {
    auto s = TovSprite::create(0, 0, image(16, 8));
    auto privateFrame = s->_frame;
    s->set_frames(nullptr);
    EXPECT_FALSE(s->frame);
    EXPECT_FALSE(s->frames);
    EXPECT_FALSE(s->graphic);
    // The public frame, collection and graphic go, but the sprite's own frame object and the frame
    // sizes remain.
    EXPECT_EQ(s->_frame, privateFrame);
    EXPECT_EQ(s->frameWidth, 16);
    EXPECT_EQ(s->frameHeight, 8);
}

TEST_F(SpriteModel, SetFramesKeepsTheAnimationAndItsPlace) {
    auto s = TovSprite::create();
    s->loadGraphic(image(64, 16), true);
    s->animation->add("walk", {0, 1, 2, 3});
    // Played in reverse, the start index counts from the end of the four frames: 3 - 1 = 2.
    s->animation->play("walk", true, true, 1);  // reversed: frame 2
    auto g2 = TovG::bitmap->add(image(96, 16), false, "wide");
    // 96 / 16 = 6 tiles. The animation's frames 0 to 3 all exist in the new collection, so "walk"
    // can carry on.
    s->setFrames(tovrina::graphics::frames::TovTileFrames::fromGraphic(g2, tovrina::math::TovPoint::get(16, 16)));
    EXPECT_EQ(s->numFrames, 6);
    auto walk = s->animation->get_curAnim();
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->name, "walk");
    EXPECT_TRUE(walk->reversed);
    EXPECT_EQ(walk->curFrame, 2);  // resumed where it was, not restarted
    EXPECT_EQ(s->frame, s->frames->frames[2]);
}

TEST_F(SpriteModel, SizeHelpers) {
    auto s = TovSprite::create(100, 50, image(16, 16));
    // With both sizes 0 there is nothing to scale to, and the scale stays as it was.
    s->setGraphicSize(0, 0);
    EXPECT_EQ(s->scale->get_x(), 1);
    // A height of 0 takes the ratio of the width, 32 / 16 = 2, for both axes.
    s->setGraphicSize(32, 0);
    EXPECT_EQ(s->scale->get_x(), 2);
    EXPECT_EQ(s->scale->get_y(), 2);
    EXPECT_EQ(s->width, 16);  // until updateHitbox
    s->updateHitbox();
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->height, 32);
    // The offset is half the growth with its sign turned, -(32 - 16) / 2 = -8. The origin stays at
    // the centre of the unscaled frame.
    EXPECT_EQ(s->offset->get_x(), -8);
    EXPECT_EQ(s->origin->get_x(), 8);

    auto t = TovSprite::create(100, 50, image(16, 16));
    t->setSize(8, 8);
    // The offset becomes (16 - 8) / 2 = 4. Passing true also moves the position by 4, so the image
    // stays in the same place on screen.
    t->centerOffsets(true);
    EXPECT_EQ(t->offset->get_x(), 4);
    EXPECT_EQ(t->x, 104);
    EXPECT_EQ(t->y, 54);
    auto mid = t->getGraphicMidpoint();
    // The midpoint is the position plus half the frame, 104 + 8 = 112; the offset of 4 is not
    // subtracted.
    EXPECT_EQ(mid->get_x(), 112);
    mid->put();
}

TEST_F(SpriteModel, CloneSharesFramesNotLooks) {
    auto s = TovSprite::create(40, 40);
    s->loadGraphic(image(64, 16), true);
    s->animation->add("spin", {0, 1, 2});
    s->scale->set(3, 3);
    s->set_color(0xFF0000);
    // The clone shares the frame collection and receives the animations, while position, scale and
    // colour start at their defaults.
    auto c = s->clone();
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(c->scale->get_x(), 1);
    EXPECT_EQ(c->color, 0xFFFFFF);
    EXPECT_EQ(c->frames, s->frames);
    EXPECT_TRUE(c->animation->getByName("spin"));
}

TEST_F(SpriteModel, ColourState) {
    auto s = TovSprite::create();
    s->set_alpha(1.5);
    EXPECT_EQ(s->alpha, 1);
    s->set_alpha(-0.2);
    EXPECT_EQ(s->alpha, 0);
    // Cleared by hand, so that any work done by the next call would show.
    s->dirty = false;
    s->set_alpha(0);  // already held: nothing at all
    EXPECT_FALSE(s->dirty);

    s->set_alpha(1);
    s->set_color(0xFF0000);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->redMultiplier, 1);
    EXPECT_EQ(s->colorTransform->greenMultiplier, 0);
    // The test for "no tint" compares all 32 bits, so 0xFFFFFFFF differs from 0xFFFFFF even though
    // every multiplier is 1.
    s->set_color(static_cast<int32_t>(0xFFFFFFFFu));  // opaque white is not "no tint"
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->blueMultiplier, 1);

    s->setColorTransform(0.5, 1, 1, 1);
    // 0.5 * 255 = 127.5 is stored as 128 in the colour, while the multiplier keeps the exact 0.5.
    EXPECT_EQ((s->color.value >> 16) & 0xFF, 128);
    EXPECT_EQ(s->color.value & 0xFFFF, 0xFFFF);
    EXPECT_EQ(s->colorTransform->redMultiplier, 0.5);
    EXPECT_TRUE(s->useColorTransform);
    s->setColorTransform(1, 1, 1, 1, 0, 0, 0, 40);
    EXPECT_FALSE(s->useColorTransform);  // the alpha offset alone does not count
    EXPECT_EQ(s->colorTransform->alphaOffset, 40);
}

TEST_F(SpriteModel, FacingAndFlips) {
    auto s = TovSprite::create();
    s->setFacingFlip(tovrina::TovObject::LEFT, true, false);
    s->set_facing(tovrina::TovObject::LEFT);
    EXPECT_TRUE(s->flipX);
    EXPECT_FALSE(s->flipY);
    s->set_facing(tovrina::TovObject::UP);  // no entry: flips stay
    EXPECT_TRUE(s->flipX);
    // The facing itself changes even though no flips are registered for it.
    EXPECT_EQ(s->facing, 0x100);

    // Drawn flips: the sprite's, the frame's own and the current animation's, exclusive-or.
    s->loadGraphic(image(32, 16), true);
    s->set_flipX(true);
    s->_frame->flipX = true;
    // Two flips cancel each other: the sprite's and the frame's.
    EXPECT_FALSE(s->checkFlipX());
    s->animation->add("left", {0, 1}, 30, true, true);
    s->animation->play("left");
    // Set again because play may have put another frame in place. Three flips are now on, and an
    // odd number leaves the image mirrored.
    s->_frame->flipX = true;
    EXPECT_TRUE(s->checkFlipX());
}
