// Every embedded image has the size the code cuts it by; every sound decodes with its channels and rate.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/OggDecoder.h"
#include "runtime/Error.h"
#include "shell/DefaultAssetLibrary.h"

using platform::assets::Resources;

namespace {

struct ImageCase {
    const char* name;  // asset id, or engine class name
    int width, height;
};

// The widths of the three sheets that are 103 high are multiples of 196, the width of the battle
// window's hole: 588 is 3 cells, 2744 is 14 and 7644 is 39.
const ImageCase kImages[] = {
    {"assets/sprites/ov.png", 208, 16},
    {"assets/sprites/battle.png", 1920, 256},
    {"assets/sprites/battle bg.png", 588, 103},
    {"assets/sprites/battle en.png", 2744, 103},
    {"assets/sprites/battle fx.png", 7644, 103},
    {"assets/sprites/paper.png", 1920, 256},
    {"assets/maps/tiles.png", 608, 16},
    {"tovrina/images/ui/button.png", 80, 60},
    {"assets/icon/icon16.png", 16, 16},
    {"assets/icon/icon24.png", 24, 24},
    {"assets/icon/icon32.png", 32, 32},
    {"assets/icon/icon48.png", 48, 48},
    {"assets/icon/icon64.png", 64, 64},
    {"assets/icon/icon72.png", 72, 72},
    {"assets/icon/icon96.png", 96, 96},
    {"assets/icon/icon128.png", 128, 128},
    {"assets/icon/icon144.png", 144, 144},
    {"assets/icon/icon180.png", 180, 180},
    {"assets/icon/icon192.png", 192, 192},
    {"assets/icon/icon256.png", 256, 256},
    {"assets/icon/icon512.png", 512, 512},
    {"tovrina._TovSprite.GraphicDefault", 16, 16},
    {"tovrina.input.mouse._TovMouse.GraphicCursor", 24, 32},
    {"tovrina.system.GraphicLogo", 100, 100},
    {"tovrina.system.GraphicVirtualInput", 399, 183},
    {"tovrina.system.debug.GraphicArrowLeft", 11, 11},
    {"tovrina.system.debug.GraphicArrowRight", 11, 11},
    {"tovrina.system.debug.GraphicBitmapLog", 11, 11},
    {"tovrina.system.debug.GraphicCloseButton", 8, 8},
    {"tovrina.system.debug.GraphicConsole", 11, 11},
    {"tovrina.system.debug.GraphicLog", 11, 11},
    {"tovrina.system.debug.GraphicStats", 11, 11},
    {"tovrina.system.debug.GraphicWatch", 11, 11},
    {"tovrina.system.debug._TovDebugger.GraphicDrawDebug", 11, 11},
    {"tovrina.system.debug._TovDebugger.GraphicTovrina", 12, 12},
    {"tovrina.system.debug._Window.GraphicWindowHandle", 10, 10},
    {"tovrina.system.debug.stats._Stats.GraphicMaximizeButton", 10, 10},
    {"tovrina.system.debug.stats._Stats.GraphicMinimizeButton", 10, 10},
    {"tovrina.tile.GraphicAuto", 128, 8},
    {"tovrina.tile.GraphicAutoAlt", 128, 8},
};

TEST(Media, EveryImageHasItsSize) {
    DefaultAssetLibrary lib;
    EXPECT_EQ(std::size(kImages), 40u);
    for (const ImageCase& c : kImages) {
        std::shared_ptr<platform::display::BitmapData> image;
        // Ids the library lists are loaded through it; a name it does not list is turned into a
        // resource name and decoded directly.
        if (lib.className.count(c.name)) {
            image = lib.getBitmapData(c.name);
        } else {
            image = platform::assets::EmbeddedResource::bitmap(
                EmbeddedAsset::resourceNameFor(EmbeddedAssetKind::Image, c.name));
        }
        ASSERT_TRUE(image) << c.name;
        // A missing embedded resource comes back as an image of width 0 instead of null, as a
        // later test shows, so it is the size that gives it away on the second path.
        EXPECT_EQ(image->get_width(), c.width) << c.name;
        EXPECT_EQ(image->get_height(), c.height) << c.name;
    }
}

TEST(Media, BattleWindowHasItsTransparentHole) {
    DefaultAssetLibrary lib;
    auto battle = lib.getBitmapData("assets/sprites/battle.png");
    // Frame 0: opaque around a 196x103 hole at (22, 22).
    EXPECT_EQ(battle->getPixel32(22, 22) >> 24, 0u);
    // getPixel32 has alpha in the top byte, hence the shift. The hole's far corner is (22 + 196 -
    // 1, 22 + 103 - 1) = (217, 124), and the probes at 21, 218 and 125 lie one pixel outside its
    // left, right and bottom edges.
    EXPECT_EQ(battle->getPixel32(217, 124) >> 24, 0u);
    EXPECT_EQ(battle->getPixel32(21, 22) >> 24, 0xFFu);
    EXPECT_EQ(battle->getPixel32(218, 124) >> 24, 0xFFu);
    EXPECT_EQ(battle->getPixel32(22, 125) >> 24, 0xFFu);
    // The after-image cell 5 of the effects is empty; pages are opaque.
    auto fx = lib.getBitmapData("assets/sprites/battle fx.png");
    // Cell 5 covers columns 980 to 1175. Every third pixel each way is sampled, and ASSERT stops
    // at the first visible one instead of reporting them all.
    for (int y = 0; y < 103; y += 3) {
        for (int x = 5 * 196; x < 6 * 196; x += 3) ASSERT_EQ(fx->getPixel32(x, y) >> 24, 0u);
    }
    auto paper = lib.getBitmapData("assets/sprites/paper.png");
    for (int x = 0; x < 1920; x += 7) ASSERT_EQ(paper->getPixel32(x, 128) >> 24, 0xFFu);
}

// Pins what a missing resource gives: bitmap and bytes return something empty, while sound throws.
// The last two lines ask for resources that exist, which shows that the results above come from
// the name and not from the call.
TEST(Media, EngineClassesMadeFromAMissingResource) {
    using platform::assets::EmbeddedResource;
    auto image = EmbeddedResource::bitmap("__ASSET__:bitmap_tovrina_Nothing");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_width(), 0);
    EXPECT_EQ(EmbeddedResource::bytes("__ASSET__:file_tovrina_Nothing")->get_length(), 0u);
    // A try block in place of EXPECT_THROW lets the message be checked as well. An error of
    // another type is not caught here and fails the test by itself.
    try {
        EmbeddedResource::sound("__ASSET__:sound_tovrina_Nothing");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Could not load buffer with length: 0");
    }
    EXPECT_TRUE(EmbeddedResource::sound("__ASSET__:sound_tovrina_addons_text_TypeSound"));
    EXPECT_EQ(EmbeddedResource::bytes("__ASSET__:file_tovrina_system_VirtualInputData")->toString().size(), 217u);
}

struct SoundCase {
    const char* name;  // asset id, or engine class name
    int channels, rate;
    double seconds;
};

const SoundCase kSounds[] = {
    {"assets/music/boss.ogg", 2, 22050, 61.88},         {"assets/music/dungeon.ogg", 2, 22050, 88.63},
    {"assets/music/encounter.ogg", 2, 22050, 73.43},    {"assets/music/secret.ogg", 2, 22050, 48.49},
    {"assets/music/theme.ogg", 2, 22050, 85.35},        {"assets/sounds/action.ogg", 1, 44100, 0.37},
    {"assets/sounds/blip.ogg", 1, 32000, 0.19},         {"assets/sounds/die.ogg", 1, 44100, 1.49},
    {"assets/sounds/equip.ogg", 1, 44100, 0.93},        {"assets/sounds/flee.ogg", 1, 44100, 1.44},
    {"assets/sounds/hurt.ogg", 1, 32000, 0.37},         {"assets/sounds/kill.ogg", 1, 44100, 0.65},
    {"assets/sounds/morvathdeath.ogg", 1, 44100, 3.16}, {"assets/sounds/spell.ogg", 1, 44100, 1.07},
    {"assets/sounds/win.ogg", 1, 44100, 1.39},          {"tovrina/sounds/beep.ogg", 2, 44100, 0.08},
    {"tovrina/sounds/tovrina.ogg", 2, 44100, 2.48},     {"tovrina.addons.text.TypeSound", 1, 44100, 0.05},
};

TEST(Media, EverySoundDecodesWithItsChannelsAndRate) {
    DefaultAssetLibrary lib;
    for (const SoundCase& c : kSounds) {
        // Both paths end in a resource name, so that the stored bytes can go straight to the
        // decoder.
        std::string resource = lib.className.count(c.name)
                                   ? lib.className.at(c.name).resourceName
                                   : EmbeddedAsset::resourceNameFor(EmbeddedAssetKind::Sound, c.name);
        auto bytes = Resources::lookup(resource);
        ASSERT_TRUE(bytes) << c.name;
        // The bytes are moved into a shared read-only buffer, so bytes must not be used after this
        // line.
        platform::media::OggDecoder decoder(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
        ASSERT_TRUE(decoder.ok()) << c.name;
        EXPECT_EQ(decoder.channels(), c.channels) << c.name;
        EXPECT_EQ(decoder.rate(), c.rate) << c.name;
        // Lengths are targets: music within 3 %, effects within a hundredth of a second.
        double seconds = static_cast<double>(decoder.totalFrames()) / c.rate;
        // The limit of 10 seconds separates music, 48.49 at the shortest, from effects, 3.16 at
        // the longest. The boss music may be off by about 1.86 seconds. Effects are listed to two
        // decimals, which alone can cost 0.005, so they get 0.006.
        double tolerance = c.seconds > 10 ? c.seconds * 0.03 : 0.006;
        EXPECT_NEAR(seconds, c.seconds, tolerance) << c.name;
        std::vector<int16_t> pcm;
        // Correct header values do not prove that the audio decodes, so the start of the stream is
        // really read.
        EXPECT_GT(decoder.read(pcm, 4096), 0u) << c.name;
    }
}

}  // namespace
