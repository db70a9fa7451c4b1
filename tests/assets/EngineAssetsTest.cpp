// The engine's own assets: the built-in sprite image, the typing click, the logo and TovAssets.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "shell/DefaultAssetLibrary.h"
#include "tovrina/GraphicDefault.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/text/TypeSound.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/system/GraphicLogo.h"
#include "tovrina/system/TovAssets.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

using tovrina::GraphicDefault;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::system::TovAssets;

namespace {

// Adds the asset registry to the statics that the base fixture handles. The registry is reset
// first, then the base class does its own teardown.
class EngineAssets : public testsupport::EngineStatics {
protected:
    void TearDown() override {
        platform::assets::Assets::reset();
        EngineStatics::TearDown();
    }
};

}  // namespace

TEST_F(EngineAssets, BuiltInImageIsSixteenSquareWithTranslucentCorners) {
    GraphicDefault image(100, 50);  // the size given makes no difference
    ASSERT_EQ(image.get_width(), 16);
    ASSERT_EQ(image.get_height(), 16);
    // The top byte is the alpha: 0xE5 is 229 of 255, so the four outermost pixels are nearly but
    // not fully opaque.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) EXPECT_EQ(image.getPixel32(x, y) >> 24, 0xE5u);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += (image.getPixel32(x, y) >> 24) == 0xFF;
    // 16 * 16 = 256 pixels less the 4 corners, so no other pixel may be translucent.
    EXPECT_EQ(opaque, 252);
    // A green centre and four differently coloured corner triangles.
    uint32_t centre = image.getPixel32(8, 8), corners[] = {image.getPixel32(3, 3), image.getPixel32(12, 3),
                                                           image.getPixel32(3, 12), image.getPixel32(12, 12)};
    // Compares the green byte with the red one; blue is not looked at.
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(corners[i], corners[j]);
}

TEST_F(EngineAssets, SpritesWithoutAnImageShareTheBuiltInOne) {
    TovG::cameras->reset();
    auto a = TovSprite::create();
    auto b = TovSprite::create();
    // The two sprites reach the built-in image by different calls, draw and calcFrame, and both
    // must end up with the same graphic.
    a->draw();
    b->calcFrame();
    ASSERT_TRUE(a->graphic);
    EXPECT_EQ(a->graphic->key, "tovrina._TovSprite.GraphicDefault");
    EXPECT_EQ(a->graphic, b->graphic);
    // One use for each of the two sprites. A count of 1 would mean that one of them holds the
    // graphic without being counted.
    EXPECT_EQ(a->graphic->get_useCount(), 2);
    EXPECT_EQ(a->frameWidth, 16);
    EXPECT_EQ(a->numFrames, 1);
    // Half of the 16 pixel frame width, so the origin is centred.
    EXPECT_EQ(a->origin->get_x(), 8);
}

TEST_F(EngineAssets, TypingClickIsAboutFiftyMillisecondsOfMono) {
    tovrina::addons::text::TypeSound click;
    ASSERT_TRUE(click.data());
    EXPECT_EQ(click.data()->channels(), 1);
    EXPECT_EQ(click.data()->rate(), 44100);
    // The length is in milliseconds, with 48 to 54 accepted; 51 ms at 44100 samples a second is
    // about 2249 samples.
    EXPECT_NEAR(click.get_length(), 51, 3);
}

TEST_F(EngineAssets, LogoIsFivePiecesOfColour) {
    // The size passed is 0 by 0, yet the logo takes the size of its picture.
    tovrina::system::GraphicLogo logo(0, 0);
    EXPECT_EQ(logo.get_width(), 100);
    EXPECT_EQ(logo.get_height(), 100);

    auto shape = std::make_shared<platform::display::Sprite>();
    TovAssets::drawLogo(shape->graphics);
    // Starts fully clear, so a probe that lands where nothing was drawn fails on its alpha as well
    // as its colour.
    platform::display::BitmapData picture(100, 100, true, 0);
    picture.draw(*shape);
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // The middle and a point 3 pixels in from each corner (96 is 99 - 3). Each must be opaque:
    // 0x00B922 is expected as 0xFF00B922.
    for (Probe p :
         {Probe{50, 50, 0x00B922}, {3, 3, 0xFFC132}, {96, 3, 0xF5274E}, {3, 96, 0x3641FF}, {96, 96, 0x04CDFB}})
        EXPECT_EQ(picture.getPixel32(p.x, p.y), 0xFF000000u | p.rgb) << p.x << ", " << p.y;
}

TEST_F(EngineAssets, ResolvingSourcesAndKeys) {
    auto image = std::make_shared<platform::display::BitmapData>(2, 2);
    const auto& logoClass = tovrina::system::GraphicLogo::imageClass();
    // A bare bitmap has no name to derive a key from, so it has one only when the caller passes
    // it. A class is keyed by its name and a string by itself.
    EXPECT_EQ(TovAssets::resolveKey(image), std::nullopt);
    EXPECT_EQ(TovAssets::resolveKey(image, std::string("mine")), "mine");
    EXPECT_EQ(TovAssets::resolveKey(logoClass), "tovrina.system.GraphicLogo");
    EXPECT_EQ(TovAssets::resolveKey(std::string("assets/sprites/ov.png")), "assets/sprites/ov.png");
    EXPECT_EQ(TovAssets::resolveKey(std::monostate{}), std::nullopt);
    // An image passed in comes back as the same object, not as a copy.
    EXPECT_EQ(TovAssets::resolveBitmapData(image), image);
    EXPECT_EQ(TovAssets::resolveBitmapData(logoClass)->get_width(), 100);

    // From here on, ids are looked up in this catalogue; TearDown takes it away again.
    platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    EXPECT_EQ(TovAssets::getBitmapData("no/such/image.png"), nullptr);
    EXPECT_EQ(TovAssets::getBitmapData("assets/sprites/ov.png")->get_width(), 208);
    auto beep = TovAssets::getSound("tovrina/sounds/beep");  // the catalogue's "tovrina/sounds/beep.ogg"
    ASSERT_TRUE(beep);
    // Accepts 75 to 85 ms.
    EXPECT_NEAR(beep->get_length(), 80, 5);
}
