// The blitting path (not the one the game runs): the camera's pixel buffer, sprites copied into it
// unscaled or drawn through their matrix, the blended fill of the overlays, and resizing.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>

#include "platform/display/BitmapData.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

using platform::display::BitmapData;
using tovrina::TovCamera;
using tovrina::TovG;
using tovrina::TovSprite;

namespace {

class BlitPath : public testsupport::EngineStatics {
protected:
    void SetUp() override {
        EngineStatics::SetUp();
        TovG::renderTile = false;
        TovG::renderBlit = true;
    }
};

}  // namespace

TEST_F(BlitPath, SpritesAreCopiedOrDrawnIntoTheBuffer) {
    auto cam = std::make_shared<TovCamera>(0, 0, 40, 30, 1);
    TovG::cameras->reset(cam);
    ASSERT_TRUE(cam->buffer);
    EXPECT_FALSE(cam->canvas);
    EXPECT_TRUE(cam->pixelPerfectRender);
    cam->fill(static_cast<int32_t>(0xFF000000u), false);

    auto image = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    image->setPixel32(1, 0, 0xFFFF0000);
    auto s = TovSprite::create(5, 6, image);
    EXPECT_TRUE(s->useFramePixels);
    s->set_flipX(true);
    s->draw();  // unscaled and unturned: the frame buffer, flipped, copied pixel for pixel
    EXPECT_EQ(cam->buffer->getPixel32(5, 6), 0xFFFF0000u);
    EXPECT_EQ(cam->buffer->getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(cam->buffer->getPixel32(7, 6), 0xFF000000u);

    s->set_flipX(false);
    s->scale->set(2, 2);  // through the matrix, about the origin (1, 1): covers 4..7
    s->draw();
    EXPECT_EQ(cam->buffer->getPixel32(4, 5), 0xFF00FF00u);
    EXPECT_EQ(cam->buffer->getPixel32(7, 5), 0xFFFF0000u);

    cam->flash(static_cast<int32_t>(0xFFFFFFFFu), 1);
    cam->_fxFlashAlpha = 0.5;
    cam->drawFX();  // blended over the picture at half strength
    uint32_t p = cam->buffer->getPixel32(20, 20);
    EXPECT_NEAR((p >> 16) & 0xFF, 128, 2);

    cam->setSize(50, 20);
    EXPECT_TRUE(cam->regen);
    cam->checkResize();
    EXPECT_EQ(cam->buffer->get_width(), 50);
    EXPECT_FALSE(cam->regen);
}
