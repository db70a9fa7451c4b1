/*
 * Converts a packed 32-bit colour to and from channel, CMYK, HSB, HSL and text forms. The model
 * setters pass through setRGBFloat and setRGB, which store clamped 8-bit channels with setBits. No
 * hue or saturation is kept: the model getters work them out from the channels on each call, so a
 * component may read back slightly changed. The harmonies take a whole-degree hue from get_hue and
 * build new colours through atHue.
 */
#include "tovrina/util/TovColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "runtime/Blanks.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "runtime/Regex.h"
#include "tovrina/math/TovMath.h"

namespace tovrina::util {

// Group 2 holds all the digits without the prefix, group 3 only the last pair. fromString adds the
// "i" flag, so lower-case digits match too.
const char* const TovColor::COLOR_REGEX = "^(0x|#)(([A-F0-9]{2}){3,4})$";

namespace {

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string hex2(int32_t v) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(v & 0xFF));
    return buf;
}

}  // namespace

const std::vector<std::pair<std::string, TovColor>>& TovColor::get_colorLookup() {
    // clang-format off
    static const std::vector<std::pair<std::string, TovColor>> lookup = {
        {"TRANSPARENT", TRANSPARENT}, {"WHITE", WHITE}, {"GRAY", GRAY},       {"BLACK", BLACK},
        {"GREEN", GREEN},             {"LIME", LIME},   {"YELLOW", YELLOW},   {"ORANGE", ORANGE},
        {"RED", RED},                 {"PURPLE", PURPLE}, {"BLUE", BLUE},     {"BROWN", BROWN},
        {"PINK", PINK},               {"MAGENTA", MAGENTA}, {"CYAN", CYAN}};
    // clang-format on
    return lookup;
}

// Rounding comes before the clamp: 0.5 becomes 127.5 and then 128, while 1.2 becomes 306 and then
// 255.
int32_t TovColor::floatChannel(double v) { return boundChannel(runtime::roundInt(v * 255)); }

// Replaces the eight bits at shift and leaves the other channels alone, working unsigned because
// alpha reaches the sign bit. The result is v as passed, not as stored: set_red(300) stores 255
// and returns 300.
int32_t TovColor::setBits(int shift, int32_t v) {
    uint32_t bits = static_cast<uint32_t>(value);
    bits = (bits & ~(0xFFu << shift)) | (static_cast<uint32_t>(boundChannel(v)) << shift);
    value = static_cast<int32_t>(bits);
    return v;
}

int32_t TovColor::set_red(int32_t v) { return setBits(16, v); }
int32_t TovColor::set_green(int32_t v) { return setBits(8, v); }
int32_t TovColor::set_blue(int32_t v) { return setBits(0, v); }
int32_t TovColor::set_alpha(int32_t v) { return setBits(24, v); }

double TovColor::setFloatBits(int shift, double v) {
    setBits(shift, floatChannel(v));
    return v;
}

double TovColor::set_redFloat(double v) { return setFloatBits(16, v); }
double TovColor::set_greenFloat(double v) { return setFloatBits(8, v); }
double TovColor::set_blueFloat(double v) { return setFloatBits(0, v); }
double TovColor::set_alphaFloat(double v) { return setFloatBits(24, v); }

// Each constructor applies its set operation to the colour 0.
TovColor TovColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    return TovColor().setRGB(red, green, blue, alpha);
}

TovColor TovColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    return TovColor().setRGBFloat(red, green, blue, alpha);
}

TovColor TovColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    return TovColor().setCMYK(cyan, magenta, yellow, black, alpha);
}

TovColor TovColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    return TovColor().setHSB(hue, saturation, brightness, alpha);
}

TovColor TovColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    return TovColor().setHSL(hue, saturation, lightness, alpha);
}

std::optional<TovColor> TovColor::fromString(const std::string& text) {
    std::string trimmed(runtime::trimBlanks(text));

    // One shared pattern, which keeps its last match; main thread only.
    static runtime::Regex pattern(COLOR_REGEX, "i");
    if (pattern.match(trimmed)) {
        std::string digits = pattern.matched(2);
        // The pattern allows at most eight digits, so the number fits 32 bits; a set top bit makes
        // the colour's integer negative.
        TovColor c(static_cast<int32_t>(static_cast<uint32_t>(std::stoul(digits, nullptr, 16))));
        // Six digits leave the alpha byte 0, which would be fully transparent: "#FF8000" parses to
        // 0x00FF8000 and becomes 0xFFFF8000.
        if (digits.size() == 6) c.set_alphaFloat(1);
        return c;
    }
    std::string name = upper(trimmed);
    for (const auto& entry : get_colorLookup()) {
        if (upper(entry.first) == name) return entry.second;
    }
    return std::nullopt;
}

TovColor TovColor::setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    set_red(red);
    set_green(green);
    set_blue(blue);
    set_alpha(alpha);
    return *this;
}

TovColor TovColor::setRGBFloat(double red, double green, double blue, double alpha) {
    return setRGB(floatChannel(red), floatChannel(green), floatChannel(blue), floatChannel(alpha));
}

TovColor TovColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    return setRGBFloat((1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black), alpha);
}

// Chroma is the spread between the strongest and weakest channel, match the level of the weakest.
// Brightness 0.8 with saturation 0.5 gives 0.4 for both, so the channels run from 0.4 to 0.8.
TovColor TovColor::setHSB(double hue, double saturation, double brightness, double alpha) {
    double chroma = brightness * saturation;
    double match = brightness - chroma;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// The spread is widest at lightness 0.5 and shrinks to 0 at black and white. Lightness 0.75 with
// saturation 1 gives chroma 0.5 and match 0.5, so the channels run from 0.5 to 1.
TovColor TovColor::setHSL(double hue, double saturation, double lightness, double alpha) {
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    double match = lightness - chroma / 2;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

TovColor TovColor::setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha) {
    hue = std::fmod(hue, 360);
    double d = hue / 60;
    double mid = chroma * (1 - std::fabs(std::fmod(d, 2) - 1)) + match;
    // mid has to be computed before this line: it needs the bare spread, and chroma now becomes
    // the top level.
    chroma += match;
    double k = std::trunc(d);  // NaN stays NaN and matches no sextant
    if (k == 0) {
        setRGBFloat(chroma, mid, match, alpha);
    } else if (k == 1) {
        setRGBFloat(mid, chroma, match, alpha);
    } else if (k == 2) {
        setRGBFloat(match, chroma, mid, alpha);
    } else if (k == 3) {
        setRGBFloat(match, mid, chroma, alpha);
    } else if (k == 4) {
        setRGBFloat(mid, match, chroma, alpha);
    } else if (k == 5) {
        setRGBFloat(chroma, match, mid, alpha);
    }
    return *this;
}

double TovColor::maxColor() const { return std::max(get_redFloat(), std::max(get_greenFloat(), get_blueFloat())); }

double TovColor::minColor() const { return std::min(get_redFloat(), std::min(get_greenFloat(), get_blueFloat())); }

// Takes the hue as an angle on a circle: blue gives -120 degrees, returned as 240, and a grey
// gives 0. setHSChromaMatch moves in straight lines within a sextant instead, so the two differ a
// little between the main hues: 15 is stored as 255, 64, 0 and reads back as about 14.
double TovColor::get_hue() const {
    double r = get_redFloat();
    double g = get_greenFloat();
    double b = get_blueFloat();
    double h = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    if (h == 0) return 0;
    double deg = h * 180 / std::numbers::pi;
    return deg < 0 ? deg + 360 : deg;
}

double TovColor::perBrightness(double numerator) const {
    double brightness = get_brightness();
    return brightness == 0 ? 0 : numerator / brightness;
}

double TovColor::get_saturation() const { return perBrightness(maxColor() - minColor()); }

// The numerator equals brightness - red, so the result is how far red falls short of the strongest
// channel, as a share of it. Channels 0.2, 0.4, 0.8 give cyan 0.75, magenta 0.5 and yellow 0.
double TovColor::get_cyan() const { return perBrightness(1 - get_redFloat() - get_black()); }

double TovColor::get_magenta() const { return perBrightness(1 - get_greenFloat() - get_black()); }

double TovColor::get_yellow() const { return perBrightness(1 - get_blueFloat() - get_black()); }

// The other components are read before setHSB overwrites the channels. What the channels cannot
// express is lost: a grey has saturation 0 and stays grey, and a colour taken to brightness 0
// comes back grey when brightened.
double TovColor::set_hue(double v) {
    setHSB(v, get_saturation(), get_brightness(), get_alphaFloat());
    return v;
}

double TovColor::set_saturation(double v) {
    setHSB(get_hue(), v, get_brightness(), get_alphaFloat());
    return v;
}

double TovColor::set_brightness(double v) {
    setHSB(get_hue(), get_saturation(), v, get_alphaFloat());
    return v;
}

double TovColor::set_lightness(double v) {
    setHSL(get_hue(), get_saturation(), v, get_alphaFloat());
    return v;
}

double TovColor::set_cyan(double v) {
    setCMYK(v, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
    return v;
}

double TovColor::set_magenta(double v) {
    setCMYK(get_cyan(), v, get_yellow(), get_black(), get_alphaFloat());
    return v;
}

double TovColor::set_yellow(double v) {
    setCMYK(get_cyan(), get_magenta(), v, get_black(), get_alphaFloat());
    return v;
}

double TovColor::set_black(double v) {
    setCMYK(get_cyan(), get_magenta(), get_yellow(), v, get_alphaFloat());
    return v;
}

TovColor TovColor::atHue(int32_t hue) const {
    return fromHSB(hue, get_saturation(), get_brightness(), get_alphaFloat());
}

namespace {
// An integer hue brought into 0..359.
int32_t wrapHue(int32_t hue) { return math::TovMath::wrap(hue, 0, 359); }
}  // namespace

int32_t TovColor::wholeHue() const { return runtime::toInt32(get_hue()); }

// The threshold is the caller's and may carry the hue outside the circle: hue 10 with threshold 30
// gives 340 as warmer and 40 as colder.
ColorHarmony TovColor::harmonyAround(int32_t hue, int32_t threshold) const {
    return ColorHarmony{*this, atHue(wrapHue(runtime::subInt32(hue, threshold))),
                        atHue(wrapHue(runtime::addInt32(hue, threshold)))};
}

TovColor TovColor::getComplementHarmony() const { return atHue(wrapHue(wholeHue() + 180)); }

ColorHarmony TovColor::getAnalogousHarmony(int32_t threshold) const { return harmonyAround(wholeHue(), threshold); }

ColorHarmony TovColor::getSplitComplementHarmony(int32_t threshold) const {
    return harmonyAround(wrapHue(wholeHue() + 180), threshold);
}

// color3 starts from the hue read back from color2, not from this hue plus 240, so rounding in
// color2 carries over. A grey gives three equal colours.
ColorTriad TovColor::getTriadicHarmony() const {
    TovColor color2 = atHue(wrapHue(wholeHue() + 120));
    TovColor color3 = atHue(wrapHue(color2.wholeHue() + 120));
    return ColorTriad{*this, color2, color3};
}

TovColor TovColor::getDarkened(double factor) const {
    factor = math::TovMath::bound(factor, 0, 1);
    TovColor copy = *this;
    copy.set_lightness(copy.get_lightness() * (1 - factor));
    return copy;
}

// Covers a share of the distance left to lightness 1, so it cannot overshoot: with factor 0.2 pure
// red becomes 255, 51, 51.
TovColor TovColor::getLightened(double factor) const {
    factor = math::TovMath::bound(factor, 0, 1);
    TovColor copy = *this;
    copy.set_lightness(copy.get_lightness() + (1 - copy.get_lightness()) * factor);
    return copy;
}

TovColor TovColor::getInverted() const {
    TovColor c(value ^ 0x00FFFFFF);
    return c;
}

std::string TovColor::getColorInfo() const {
    auto two = [](double v) { return runtime::toString(math::TovMath::roundDecimal(v, 2)); };
    return toHexString(true, true) + "\nAlpha: " + std::to_string(get_alpha()) + " Red: " + std::to_string(get_red()) +
           " Green: " + std::to_string(get_green()) + " Blue: " + std::to_string(get_blue()) +
           "\nHue: " + two(get_hue()) + " Saturation: " + two(get_saturation()) +
           " Brightness: " + two(get_brightness()) + " Lightness: " + two(get_lightness());
}

std::string TovColor::toHexString(bool alpha, bool prefix) const {
    std::string out = prefix ? "0x" : "";
    if (alpha) out += hex2(get_alpha());
    return out + hex2(get_red()) + hex2(get_green()) + hex2(get_blue());
}

std::string TovColor::toWebString() const { return "#" + hex2(get_red()) + hex2(get_green()) + hex2(get_blue()); }

// The index is the hue in degrees. alpha is a 0..255 channel value, hence set_alpha and not the
// 0..1 parameter of fromHSB.
std::vector<TovColor> TovColor::getHSBColorWheel(int32_t alpha) {
    std::vector<TovColor> wheel;
    wheel.reserve(360);
    for (int32_t i = 0; i < 360; ++i) {
        TovColor c = fromHSB(i, 1, 1);
        c.set_alpha(alpha);
        wheel.push_back(c);
    }
    return wheel;
}

// Truncates instead of rounding: halfway from 0 to 255 is 127.5 and gives 127. A factor outside
// 0..1 runs past the end colours until fromRGB clamps each channel.
TovColor TovColor::interpolate(TovColor color1, TovColor color2, double factor) {
    auto mix = [factor](int32_t a, int32_t b) { return runtime::toInt32((b - a) * factor + a); };
    return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                   mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
}

// Without an ease function both end colours are included: five steps use factors 0, 0.25, 0.5,
// 0.75 and 1.
std::vector<TovColor> TovColor::gradient(TovColor color1, TovColor color2, int32_t steps,
                                         const std::function<double(double)>& ease) {
    std::vector<TovColor> out;
    if (steps < 1) return out;
    for (int32_t i = 0; i < steps; ++i) {
        // One step would divide 0 by 0; it is the first colour.
        double t = steps == 1 ? 0.0 : static_cast<double>(i) / (steps - 1);
        out.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return out;
}

TovColor TovColor::multiply(TovColor lhs, TovColor rhs) {
    return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                        lhs.get_blueFloat() * rhs.get_blueFloat());
}

// Each channel saturates on its own: 200 + 100 stores 255 with no carry into the next channel.
// Both alphas are ignored and the result is opaque.
TovColor TovColor::add(TovColor lhs, TovColor rhs) {
    return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(), lhs.get_blue() + rhs.get_blue());
}

TovColor TovColor::subtract(TovColor lhs, TovColor rhs) {
    return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(), lhs.get_blue() - rhs.get_blue());
}

}  // namespace tovrina::util
