/*
 * Holds a colour in one integer and offers channel, CMYK, HSB, HSL and text views of it. That
 * integer is the only state: getters compute from its bits, setters rewrite it in place, and the
 * factories, harmonies and mixing functions return new colours. Setters clamp each channel, so
 * out-of-range input does not spill into a neighbour. The constants and the two result structs are
 * defined after the class because they need its complete type.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrina::util {

// The structs hold TovColor by value and so must follow it; the class only names them as return
// types, for which a declaration is enough.
struct ColorHarmony;
struct ColorTriad;

// A 32-bit ARGB colour (0xAARRGGBB) held as a signed integer; it converts implicitly from and to
// int32_t, so colours and integers mix freely. Float channels are channel / 255; a Float becomes a
// channel as floor(v * 255 + 0.5) clamped to 0..255 (NaN gives 0).
class TovColor {
public:
    // Every 32-bit pattern is a valid colour. With alpha 128 or more the number is negative.
    int32_t value = 0;

    constexpr TovColor(int32_t v = 0) : value(v) {}
    // Makes + between two colours act on the plain integers, so a sum can carry from one channel
    // into the next; add and subtract work per channel.
    constexpr operator int32_t() const { return value; }

    // A member of the class's own type cannot be constexpr here, where the class is still
    // incomplete; the inline definitions below supply the values.
    static const TovColor TRANSPARENT;
    static const TovColor WHITE;
    static const TovColor GRAY;
    static const TovColor BLACK;
    static const TovColor GREEN;
    static const TovColor LIME;
    static const TovColor YELLOW;
    static const TovColor ORANGE;
    static const TovColor RED;
    static const TovColor PURPLE;
    static const TovColor BLUE;
    static const TovColor BROWN;
    static const TovColor PINK;
    static const TovColor MAGENTA;
    static const TovColor CYAN;

    // The fifteen named colours under their upper-case names, in declaration order.
    static const std::vector<std::pair<std::string, TovColor>>& get_colorLookup();
    static const char* const COLOR_REGEX;

    static TovColor _new(int32_t v = 0) { return TovColor(v); }
    // Takes the bits as they are, so fromInt(0xFF0000) has alpha 0, whereas fromRGB(255, 0, 0) is
    // opaque.
    static TovColor fromInt(int32_t v) { return TovColor(v); }
    static TovColor fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    static TovColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static TovColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static TovColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static TovColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    // "0x"/"0X"/"#" with six or eight hex digits (six force alpha 255), or a colour name in any case,
    // white space around ignored; nothing for any other text.
    static std::optional<TovColor> fromString(const std::string& text);
    static int32_t boundChannel(int32_t v) { return v > 255 ? 255 : (v < 0 ? 0 : v); }

    static std::vector<TovColor> getHSBColorWheel(int32_t alpha = 255);
    // Factor 0 gives color1 and 1 gives color2; alpha is mixed like the other channels.
    static TovColor interpolate(TovColor color1, TovColor color2, double factor = 0.5);
    static std::vector<TovColor> gradient(TovColor color1, TovColor color2, int32_t steps,
                                          const std::function<double(double)>& ease = nullptr);
    static TovColor multiply(TovColor lhs, TovColor rhs);
    static TovColor add(TovColor lhs, TovColor rhs);
    static TovColor subtract(TovColor lhs, TovColor rhs);

    int32_t get_red() const { return (value >> 16) & 0xFF; }
    int32_t get_green() const { return (value >> 8) & 0xFF; }
    int32_t get_blue() const { return value & 0xFF; }
    // Shifting a negative value right brings in copies of the sign bit, and the mask removes them:
    // 0xFF000000 shifts to -1 and yields 255.
    int32_t get_alpha() const { return (value >> 24) & 0xFF; }
    int32_t set_red(int32_t v);
    int32_t set_green(int32_t v);
    int32_t set_blue(int32_t v);
    int32_t set_alpha(int32_t v);
    double get_redFloat() const { return get_red() / 255.0; }
    double get_greenFloat() const { return get_green() / 255.0; }
    double get_blueFloat() const { return get_blue() / 255.0; }
    double get_alphaFloat() const { return get_alpha() / 255.0; }
    double set_redFloat(double v);
    double set_greenFloat(double v);
    double set_blueFloat(double v);
    double set_alphaFloat(double v);

    // Colour models. The saturation, cyan, magenta and yellow of a black colour (brightness 0) are 0.
    double get_hue() const;
    double set_hue(double v);
    double get_saturation() const;
    double set_saturation(double v);
    // Brightness is the strongest channel, lightness the midpoint of strongest and weakest: pure
    // red has 1 and 0.5.
    double get_brightness() const { return maxColor(); }
    double set_brightness(double v);
    double get_lightness() const { return (maxColor() + minColor()) / 2; }
    double set_lightness(double v);
    double get_cyan() const;
    double set_cyan(double v);
    double get_magenta() const;
    double set_magenta(double v);
    double get_yellow() const;
    double set_yellow(double v);
    double get_black() const { return 1 - get_brightness(); }
    double set_black(double v);

    // Changes the colour in place but returns a copy, so a setter chained on the result alters
    // only the copy. Leaving alpha out makes the colour opaque, whatever it was before.
    TovColor setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    TovColor setRGBFloat(double red, double green, double blue, double alpha = 1);
    TovColor setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    TovColor setHSB(double hue, double saturation, double brightness, double alpha);
    TovColor setHSL(double hue, double saturation, double lightness, double alpha);
    // Shared last step of setHSB and setHSL: match is the level of the weakest channel and chroma
    // the spread above it.
    TovColor setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);

    TovColor getComplementHarmony() const;
    ColorHarmony getAnalogousHarmony(int32_t threshold = 30) const;
    ColorHarmony getSplitComplementHarmony(int32_t threshold = 30) const;
    ColorTriad getTriadicHarmony() const;
    TovColor getDarkened(double factor = 0.2) const;
    TovColor getLightened(double factor = 0.2) const;
    TovColor getInverted() const;
    std::string getColorInfo() const;

    // Clears alpha, so the number is never negative but counts as fully transparent when used as a
    // colour.
    TovColor to24Bit() const { return TovColor(value & 0x00FFFFFF); }
    std::string toHexString(bool alpha = true, bool prefix = true) const;
    std::string toWebString() const;
    TovColor getThis() const { return *this; }
    void validate() const {}

    double maxColor() const;
    double minColor() const;

private:
    static int32_t floatChannel(double v);
    int32_t setBits(int shift, int32_t v);
    double setFloatBits(int shift, double v);
    // numerator / brightness, or 0 for a black colour (where it would be 0 / 0).
    double perBrightness(double numerator) const;
    // The colour at an integer hue with this colour's saturation, brightness and alpha.
    TovColor atHue(int32_t hue) const;
    // The hue truncated toward zero.
    int32_t wholeHue() const;
    // This colour with the colours at hue - threshold (warmer) and hue + threshold (colder).
    ColorHarmony harmonyAround(int32_t hue, int32_t threshold) const;
};

inline constexpr TovColor TovColor::TRANSPARENT = TovColor(0x00000000);
// Literals with alpha 0xFF exceed the int32_t range, so they are written unsigned and cast; opaque
// white ends up as -1.
inline constexpr TovColor TovColor::WHITE = TovColor(static_cast<int32_t>(0xFFFFFFFFu));
inline constexpr TovColor TovColor::GRAY = TovColor(static_cast<int32_t>(0xFF808080u));
inline constexpr TovColor TovColor::BLACK = TovColor(static_cast<int32_t>(0xFF000000u));
// GREEN is the half-strength shade with channel 0x80; the full-strength one is LIME.
inline constexpr TovColor TovColor::GREEN = TovColor(static_cast<int32_t>(0xFF008000u));
inline constexpr TovColor TovColor::LIME = TovColor(static_cast<int32_t>(0xFF00FF00u));
inline constexpr TovColor TovColor::YELLOW = TovColor(static_cast<int32_t>(0xFFFFFF00u));
inline constexpr TovColor TovColor::ORANGE = TovColor(static_cast<int32_t>(0xFFFFA500u));
inline constexpr TovColor TovColor::RED = TovColor(static_cast<int32_t>(0xFFFF0000u));
inline constexpr TovColor TovColor::PURPLE = TovColor(static_cast<int32_t>(0xFF800080u));
inline constexpr TovColor TovColor::BLUE = TovColor(static_cast<int32_t>(0xFF0000FFu));
inline constexpr TovColor TovColor::BROWN = TovColor(static_cast<int32_t>(0xFF8B4513u));
inline constexpr TovColor TovColor::PINK = TovColor(static_cast<int32_t>(0xFFFFC0CBu));
inline constexpr TovColor TovColor::MAGENTA = TovColor(static_cast<int32_t>(0xFFFF00FFu));
inline constexpr TovColor TovColor::CYAN = TovColor(static_cast<int32_t>(0xFF00FFFFu));

// harmonyAround fills this by position, so the field order matters: hue minus threshold comes
// second, hue plus threshold third.
struct ColorHarmony {
    TovColor original;
    TovColor warmer;
    TovColor colder;
};

// color1 is the starting colour; the others follow in steps of 120 degrees.
struct ColorTriad {
    TovColor color1;
    TovColor color2;
    TovColor color3;
};

}  // namespace tovrina::util
