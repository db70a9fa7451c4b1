/*
 * Checks packed 32-bit colours and colour transforms: parsing, channel access, text output,
 * arithmetic, colour models, harmonies and gradients. A colour holds alpha, red, green and blue
 * from the high byte down in a signed integer, so an opaque colour is negative. Hue-based
 * functions read the colour as hue, saturation and brightness or lightness and pack the result
 * again, so most expectations are exact packed values. The transform checks work on one object
 * that keeps earlier settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/geom/ColorTransform.h"
#include "tovrina/util/TovColor.h"
#include "tovrina/util/TovColorTransformUtil.h"

using tovrina::util::TovColor;
using tovrina::util::TovColorTransformUtil;

namespace {
// Literals such as 0xFFFF0000 do not fit in a signed 32-bit integer; the cast keeps the bits, so
// 0xFFFFFFFF becomes -1.
constexpr int32_t c(uint32_t v) { return static_cast<int32_t>(v); }
}  // namespace

TEST(TovColor, FromStringAcceptsTheStatedForms) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    // Six digits get alpha FF, while eight digits keep the alpha they state, even 00. Outer
    // whitespace is trimmed, and names and the 0x prefix ignore case.
    const Case cases[] = {{"#FF0000", 0xFFFF0000},    {"0xff0000", 0xFFFF0000},  {"0X00ff00", 0xFF00FF00},
                          {"0x80FF0000", 0x80FF0000}, {"#00FF0000", 0x00FF0000}, {"  red\t", 0xFFFF0000},
                          {"Red", 0xFFFF0000},        {"lime", 0xFF00FF00},      {"transparent", 0x00000000},
                          {"\n#abcdef ", 0xFFABCDEF}};
    for (const Case& k : cases) {
        // The optional is needed because 0 is a valid result: "transparent" parses to 0x00000000,
        // which must differ from a failure.
        auto color = TovColor::fromString(k.text);
        ASSERT_TRUE(color.has_value()) << k.text;
        EXPECT_EQ(static_cast<int32_t>(*color), c(k.expected)) << k.text;
    }
}

TEST(TovColor, FromStringRefusesEverythingElse) {
    // A prefix is required before hex digits, it may appear once, and exactly six or eight digits
    // must follow. The last text holds bytes outside ASCII, which are negative where char is
    // signed.
    for (const char* text : {"#F00", "FF0000", "#FF00000", "0x1234567890", "violet", "", "#GG0000", "0x#FF0000",
                             "#FF0000 x", "# FF0000", "\xff\xfe"}) {
        EXPECT_FALSE(TovColor::fromString(text).has_value()) << text;
    }
}

TEST(TovColor, ConstructionAndChannels) {
    // Channels are clamped, not wrapped: 300 becomes FF and -5 becomes 00, while 128 is 80. Alpha
    // is FF when left out.
    EXPECT_EQ(TovColor::fromRGB(300, -5, 128), c(0xFFFF0080));
    EXPECT_EQ(TovColor::fromRGB(1, 2, 3, 0), c(0x00010203));
    // 0.5 * 255 = 127.5 is rounded up to 128, hex 80.
    EXPECT_EQ(TovColor::fromRGBFloat(0.5, 0, 1), c(0xFF8000FF));
    EXPECT_EQ(TovColor::fromRGBFloat(1.2, -0.1, NAN), c(0xFFFF0000));  // clamped; NaN gives 0

    TovColor x(0x12345678);
    // The setter returns the value passed in, not the one stored: 512 comes back while the channel
    // holds 255.
    EXPECT_EQ(x.set_red(512), 512);
    EXPECT_EQ(x, c(0x12FF5678));
    TovColor black = TovColor::BLACK;
    black.set_alphaFloat(0.5);
    EXPECT_EQ(black, c(0x80000000));
    // The top bit is set and the integer is negative, so alpha must be masked after the shift, or
    // it would read as -128.
    EXPECT_EQ(TovColor(c(0x80000000)).get_alpha(), 128);
    EXPECT_EQ(TovColor::WHITE, -1);
    EXPECT_EQ(TovColor::WHITE.to24Bit(), 0x00FFFFFF);
}

TEST(TovColor, TextForms) {
    TovColor x(0x0A0B0C0D);
    // Each channel takes two digits, so 0A keeps its zero. The first argument selects alpha, the
    // second the 0x prefix.
    EXPECT_EQ(x.toHexString(), "0x0A0B0C0D");
    EXPECT_EQ(x.toHexString(false), "0x0B0C0D");
    EXPECT_EQ(x.toHexString(false, false), "0B0C0D");
    EXPECT_EQ(x.toWebString(), "#0B0C0D");
    EXPECT_EQ(TovColor::RED.getColorInfo(),
              "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 Lightness: 0.5");
    // A black colour's saturation is defined as 0, not 0 / 0.
    EXPECT_EQ(TovColor::BLACK.getColorInfo(),
              "0xFF000000\nAlpha: 255 Red: 0 Green: 0 Blue: 0\nHue: 0 Saturation: 0 Brightness: 0 Lightness: 0");
}

TEST(TovColor, ChannelArithmetic) {
    // Alpha is not summed; the result is opaque. Red is 128 + 192 = 320, clamped to 255.
    // Subtraction stops at 0 in the same way.
    EXPECT_EQ(TovColor::add(c(0x80808080), c(0x00C00000)), c(0xFFFF8080));
    EXPECT_EQ(TovColor::subtract(c(0x00102030), c(0xFF203010)), c(0xFF000020));
    EXPECT_EQ(TovColor::multiply(TovColor::WHITE, c(0x00336699)), c(0xFF336699));
    // Inversion applies to red, green and blue, and alpha stays at 80.
    EXPECT_EQ(TovColor(c(0x80FF0000)).getInverted(), c(0x8000FFFF));
}

TEST(TovColor, ColourModels) {
    EXPECT_NEAR(TovColor::LIME.get_hue(), 120, 1e-9);
    EXPECT_NEAR(TovColor::BLUE.get_hue(), 240, 1e-9);
    EXPECT_NEAR(TovColor::CYAN.get_hue(), 180, 1e-9);
    EXPECT_EQ(TovColor::RED.get_hue(), 0);
    // White and grey have no hue, so 0 is reported instead of an undefined value.
    EXPECT_EQ(TovColor::WHITE.get_hue(), 0);
    EXPECT_EQ(TovColor::GRAY.get_hue(), 0);

    struct Case {
        TovColor got;
        uint32_t expected;
    };
    // Hue 360 closes the circle and gives red. Hue -30 also comes out as red, but -60 and NaN give
    // 0, with alpha 0 too, so callers should bring a hue into range first. Darkening red scales
    // 255 by 0.8 to 204 (CC); lightening lifts the other channels to 51 (33).
    const Case cases[] = {
        {TovColor::fromHSB(120, 1, 1), 0xFF00FF00},   {TovColor::fromHSB(360, 1, 1), 0xFFFF0000},
        {TovColor::fromHSB(-30, 1, 1), 0xFFFF0000},   {TovColor::fromHSB(-60, 1, 1), 0x00000000},
        {TovColor::fromHSB(NAN, 1, 1), 0x00000000},   {TovColor::fromHSL(0, 1, 0.5), 0xFFFF0000},
        {TovColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000}, {TovColor::fromCMYK(0, 0, 0, 1), 0xFF000000},
        {TovColor::RED.getDarkened(), 0xFFCC0000},    {TovColor::RED.getLightened(), 0xFFFF3333},
    };
    for (const Case& k : cases) EXPECT_EQ(k.got, c(k.expected)) << TovColor(k.got).toHexString();

    TovColor tinted(c(0x80336699));
    // Rebuilding the colour from hue, saturation and lightness must carry the old alpha over, here
    // 80 and not FF.
    tinted.set_lightness(1);
    EXPECT_EQ(tinted, c(0x80FFFFFF));
    TovColor dimmed(c(0x40336699));
    dimmed.set_brightness(0);
    EXPECT_EQ(dimmed, c(0x40000000));
    // Brightness set on black: the saturation read back is 0, so the result is a grey.
    TovColor fromBlack = TovColor::BLACK;
    fromBlack.set_brightness(0.5);
    EXPECT_EQ(fromBlack, c(0xFF808080));
    // The channels are 0.8, 0.4 and 0.6, so black is 1 - 0.8 = 0.2 and magenta is (0.8 - 0.4) /
    // 0.8 = 0.5. The tolerance allows for 8-bit channels.
    TovColor cmyk = TovColor::fromCMYK(0, 0.5, 0.25, 0.2);
    EXPECT_NEAR(cmyk.get_cyan(), 0, 1e-2);
    EXPECT_NEAR(cmyk.get_magenta(), 0.5, 1e-2);
    EXPECT_NEAR(cmyk.get_yellow(), 0.25, 1e-2);
    EXPECT_NEAR(cmyk.get_black(), 0.2, 1e-2);
    EXPECT_EQ(TovColor::BLACK.get_cyan(), 0);  // defined instead of 0 / 0
}

TEST(TovColor, Harmonies) {
    EXPECT_EQ(TovColor(c(0xFF800000)).getComplementHarmony(), c(0xFF008080));
    auto analogous = TovColor::RED.getAnalogousHarmony();
    EXPECT_EQ(analogous.original, TovColor::RED);
    // Hue 0 minus 30 has to be wrapped to 330 first; passed to fromHSB as -30 it would give plain
    // red.
    EXPECT_EQ(analogous.warmer, c(0xFFFF0080));
    EXPECT_EQ(analogous.colder, c(0xFFFF8000));
    auto split = TovColor::RED.getSplitComplementHarmony();
    EXPECT_EQ(split.warmer, TovColor::fromHSB(150, 1, 1));
    EXPECT_EQ(split.colder, TovColor::fromHSB(210, 1, 1));
    auto triad = TovColor::RED.getTriadicHarmony();
    EXPECT_EQ(triad.color1, TovColor::RED);
    EXPECT_EQ(triad.color2, TovColor::LIME);
    EXPECT_EQ(triad.color3, TovColor::BLUE);
}

TEST(TovColor, InterpolationGradientsAndWheel) {
    // The default is halfway: 127.5 is cut to 127 (7F), where fromRGBFloat rounds up to 80.
    EXPECT_EQ(TovColor::interpolate(TovColor::BLACK, TovColor::WHITE), c(0xFF7F7F7F));
    EXPECT_EQ(TovColor::gradient(TovColor::BLACK, TovColor::WHITE, 3),
              (std::vector<TovColor>{TovColor::BLACK, c(0xFF7F7F7F), TovColor::WHITE}));
    EXPECT_TRUE(TovColor::gradient(TovColor::BLACK, TovColor::WHITE, 0).empty());
    EXPECT_TRUE(TovColor::gradient(TovColor::BLACK, TovColor::WHITE, -2).empty());
    // One step would be 0 / 0: it is the first colour.
    EXPECT_EQ(TovColor::gradient(TovColor::RED, TovColor::BLUE, 1), (std::vector<TovColor>{TovColor::RED}));
    auto eased = TovColor::gradient(TovColor::BLACK, TovColor::WHITE, 3, [](double t) { return t * t; });
    // The easing turns the middle step 0.5 into 0.25, and 0.25 * 255 = 63.75 is cut to 63 (3F).
    EXPECT_EQ(eased[1], c(0xFF3F3F3F));

    auto wheel = TovColor::getHSBColorWheel();
    // One entry for each degree, so the index is the hue.
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], TovColor::RED);
    EXPECT_EQ(wheel[120], TovColor::LIME);
    auto half = TovColor::getHSBColorWheel(128);
    EXPECT_EQ(half[120], c(0x8000FF00));
}

TEST(TovColorTransformUtil, Tests) {
    platform::geom::ColorTransform t;
    EXPECT_FALSE(TovColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_FALSE(TovColorTransformUtil::hasRGBAMultipliers(t));
    EXPECT_FALSE(TovColorTransformUtil::hasRGBOffsets(t));
    EXPECT_FALSE(TovColorTransformUtil::hasRGBAOffsets(t));
    // Only alpha leaves its neutral value of 1, so the RGB check stays false while the RGBA check
    // turns true.
    TovColorTransformUtil::setMultipliers(t, 1, 1, 1, 0.5);
    EXPECT_FALSE(TovColorTransformUtil::hasRGBMultipliers(t));
    EXPECT_TRUE(TovColorTransformUtil::hasRGBAMultipliers(t));
    TovColorTransformUtil::setOffsets(t, 0, 0, 0, -255);
    EXPECT_FALSE(TovColorTransformUtil::hasRGBOffsets(t));
    EXPECT_TRUE(TovColorTransformUtil::hasRGBAOffsets(t));
    t.greenMultiplier = NAN;
    // NaN differs from 1, so it counts as a multiplier in use.
    EXPECT_TRUE(TovColorTransformUtil::hasRGBMultipliers(t));
}
