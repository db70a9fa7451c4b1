/*
 * Converts between text and engine data: values, times, amounts and tile maps become text, and
 * comma-separated text becomes numbers. The functions keep no state of their own. Two groups share
 * helpers: the number readers cut their input with splitNumbers, and both tile writers send each
 * cell through appendCell, so their output has one layout. valueToString is the common route for
 * dynamic values, used by the array and debug text. Callers' data changes in three places: sorting
 * reorders the list, the bitmap writer cuts the colour map to 24 bits, and getDebugString gives
 * its pairs back to their pool.
 */
#include "tovrina/util/TovStringUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Blanks.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "runtime/TextReading.h"
#include "runtime/TypeName.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::util {

namespace {

// The largest enlarged copy bitmapToCSV makes (64 Mi pixels, 256 MiB); beyond it the text would be
// gigabytes anyway.
constexpr int64_t kMaxScaledPixels = int64_t{1} << 26;

using runtime::isBlank;

std::string trim(const std::string& s) { return std::string(runtime::trimBlanks(s)); }

// Positions are signed so that -1 can mean "not found". A negative start searches from the
// beginning, and a start past the end finds nothing.
int64_t indexOf(const std::string& s, const std::string& what, int64_t from = 0) {
    if (from < 0) from = 0;
    if (from > static_cast<int64_t>(s.size())) return -1;
    size_t p = s.find(what, static_cast<size_t>(from));
    return p == std::string::npos ? -1 : static_cast<int64_t>(p);
}

// The last position of `what` at or before `from`; -1 when there is none (or from is negative).
int64_t lastIndexOf(const std::string& s, const std::string& what, int64_t from) {
    // Needed before the cast: a negative start would become a huge unsigned position and rfind
    // would search the whole text.
    if (from < 0) return -1;
    size_t p = s.rfind(what, static_cast<size_t>(from));
    return p == std::string::npos ? -1 : static_cast<int64_t>(p);
}

// A leading integer: white space skipped, optional sign, "0x"/"0X" for hexadecimal; the rest ignored;
// 0 when there is no number. Digits beyond 32 bits wrap around.
int32_t parseIntPiece(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulated unsigned because unsigned overflow is defined to wrap, while signed overflow is
    // not. "4294967295" therefore ends as -1.
    uint32_t value = 0;
    // The sign is already consumed, so "-0x10" gives -16. A bare "0x" has no digits after the
    // prefix and gives 0.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        for (; i < s.size(); ++i) {
            char c = s[i];
            uint32_t digit;
            if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
            else break;
            value = value * 16u + digit;
        }
    } else {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    }
    // Unsigned negation, which also handles "-2147483648", whose magnitude does not fit in a
    // signed 32-bit integer.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// Null for an absent or empty text; otherwise the text cut at every "," and each piece read by
// `parse`, in order.
template <class Parse>
auto splitNumbers(const std::optional<std::string>& data, Parse parse)
    -> std::optional<std::vector<decltype(parse(std::string()))>> {
    if (!data || data->empty()) return std::nullopt;
    std::vector<decltype(parse(std::string()))> out;
    size_t start = 0;
    // The piece after the last comma is added before the loop ends, so there is always one more
    // piece than commas. Empty pieces are kept: "5,,7" read as integers gives 5, 0, 7, and "5,"
    // gives 5, 0.
    while (true) {
        size_t comma = data->find(',', start);
        out.push_back(parse(data->substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// One value of tile data: the first written bare, the first of every later row after a line break,
// every other after ", ".
void appendCell(std::string& out, int32_t value, int64_t row, int64_t column) {
    // The separator goes before the value, so nothing has to be cut off at the end. Rows 1 2 and 3
    // 4 give "1, 2", a line break, then "3, 4".
    if (column != 0) {
        out += ", ";
    } else if (row != 0) {
        out += "\n";
    }
    out += std::to_string(value);
}

// The debugger's precision; 3, its start value, while no debugger front end exists (before the game
// object creates it, and in tests).
int32_t debugPrecision() { return TovG::debugger ? TovG::debugger->precision : 3; }

}  // namespace

// Calls itself for array elements, so nested arrays come out as "[1,[2,3]]", with no space after
// the comma and no quotes around strings. An instance is shown by its class name only, not by its
// fields.
std::string TovStringUtil::valueToString(const runtime::Value& value) {
    switch (value.kind()) {
        case runtime::Value::Kind::Null: return "null";
        case runtime::Value::Kind::Bool: return value.asBool() ? "true" : "false";
        case runtime::Value::Kind::Int: return runtime::toString(value.asInt());
        case runtime::Value::Kind::Float: return runtime::toString(value.asNumber());
        case runtime::Value::Kind::String: return value.asString();
        case runtime::Value::Kind::Array: {
            std::string out = "[";
            auto items = value.arrayPtr();
            for (size_t i = 0; i < items->size(); ++i) {
                if (i > 0) out += ",";
                out += valueToString((*items)[i]);
            }
            return out + "]";
        }
        case runtime::Value::Kind::Instance: return value.instancePtr()->className;
        default: return "[object]";
    }
}

std::string TovStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // Ticks count as milliseconds, and the absolute value makes the order of the two arguments
    // irrelevant: 1000 and 2500 give "1.5s" either way round.
    double seconds = std::fabs(static_cast<double>(runtime::subInt32(endTicks, startTicks))) / 1000;
    return runtime::toString(seconds) + "s";
}

// Minutes are not split into hours, so 3725 seconds give "62:05". With showMS the fraction is
// written as two digits of hundredths, not as milliseconds: 75.5 gives "1:15.50".
std::string TovStringUtil::formatTime(double seconds, bool showMS) {
    std::string out = std::to_string(runtime::toInt32(seconds / 60)) + ":";
    int32_t whole = runtime::toInt32(seconds);
    int32_t s = runtime::modInt32(whole, 60);
    if (s < 10) out += "0";
    out += std::to_string(s);
    if (showMS) {
        out += ".";
        int32_t h = runtime::toInt32((seconds - whole) * 100);
        if (h < 10) out += "0";
        out += std::to_string(h);
    }
    return out;
}

std::string TovStringUtil::formatArray(const runtime::Array* anyArray) {
    if (anyArray == nullptr || anyArray->empty()) return "";
    std::string out = valueToString((*anyArray)[0]);
    for (size_t i = 1; i < anyArray->size(); ++i) out += ", " + valueToString((*anyArray)[i]);
    return out;
}

// Lists the keys only; the values are left out. Each key is followed by ", " and the last one is
// cut afterwards, which the size check skips for an empty map.
std::string TovStringUtil::formatStringMap(const runtime::StringMap& anyMap) {
    std::string out;
    for (const auto& entry : anyMap) out += entry.first + ", ";
    if (out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

std::string TovStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    // The sign is set aside and put back last, because flooring a negative amount would move it
    // away from zero. -0.5 gives "-0.50".
    bool negative = amount < 0;
    double a = std::fabs(amount);
    std::string text;
    std::string separator;
    int32_t whole = runtime::floorInt(a);
    // Takes groups of three digits from the right. The separator is still empty on the first pass,
    // so none follows the lowest group. 1234567 builds "567", then "234,567", then "1,234,567".
    while (whole > 0) {
        if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
        int32_t thousands = runtime::floorInt(whole / 1000.0);
        int32_t group = whole - thousands * 1000;
        whole = thousands;
        std::string padded = std::to_string(group);
        // Zeros are added only while a higher group remains: 1005 gives the group 5, padded to
        // "005", and then "1,005". The leading group stays unpadded.
        if (whole > 0) {
            if (group < 100) padded = "0" + padded;
            if (group < 10) padded = "0" + padded;
        }
        text = padded + separator + text;
    }
    // An amount below 1 never enters the loop and still needs a digit before the decimal mark.
    if (text.empty()) text = "0";
    if (showDecimal) {
        int32_t cents = runtime::subInt32(runtime::floorInt(a * 100), runtime::mulInt32(runtime::floorInt(a), 100));
        text += englishStyle ? "." : ",";
        if (cents < 10) text += "0";
        text += std::to_string(cents);
    }
    if (negative) text = "-" + text;
    return text;
}

std::string TovStringUtil::formatBytes(double bytes, int32_t precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t unit = 0;
    // The limit on unit keeps the index inside the table, so anything larger stays in PB. Rounding
    // comes after the unit is chosen, so a value just under the next unit, such as 1048575 at
    // precision 2, reads "1024kB".
    while (bytes >= 1024 && unit < 5) {
        bytes /= 1024;
        ++unit;
    }
    return runtime::toString(math::TovMath::roundDecimal(bytes, precision)) + units[unit];
}

// Signs and decimal marks are dropped too: "-1.5" gives "15".
std::string TovStringUtil::filterDigits(const std::string& input) {
    std::string out;
    for (char c : input) {
        if (c >= '0' && c <= '9') out += c;
    }
    return out;
}

// The colour is given without "#", which is added here; an absent colour means white. Each style
// puts its opening tag in front and its closing tag behind, so the tags nest correctly, with the
// font innermost and underline outermost. The text is inserted unchanged.
std::string TovStringUtil::htmlFormat(const std::string& text, int32_t size, const std::optional<std::string>& color,
                                      bool bold, bool italic, bool underlined) {
    std::string prefix = "<font size='" + std::to_string(size) + "' color='#" + color.value_or("FFFFFF") + "'>";
    std::string suffix = "</font>";
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + text + suffix;
}

std::string TovStringUtil::getDomain(const std::string& url) {
    int64_t start = indexOf(url, "://") + 3;
    int64_t end = indexOf(url, "/", start);
    std::string host(runtime::substring(url, start, end));
    int64_t lastDot = lastIndexOf(host, ".", static_cast<int64_t>(host.size()));
    // Finds the dot before the last one so that only the last two labels are kept. The host
    // "sub.site.org:8080" becomes "site.org:8080" here, and the port is cut below.
    int64_t secondDot = lastDot > 0 ? lastIndexOf(host, ".", lastDot - 1) : -1;
    if (secondDot != -1) host = host.substr(static_cast<size_t>(secondDot + 1));
    size_t colon = host.find(':');
    if (colon != std::string::npos) host = host.substr(0, colon);
    // A URL whose path starts right after "://", as with local files, has an empty host.
    return host.empty() ? "local" : host;
}

// Serves sameClassName, through classNameOf. Namespace marks become dots first, so the simple form
// can cut after the last dot: "a::b::C" becomes "a.b.C", then "C".
std::string TovStringUtil::normaliseClassName(const char* mangled, bool simple) {
    std::string name = runtime::typeName(mangled);
    for (size_t p = name.find("::"); p != std::string::npos; p = name.find("::", p + 1)) name.replace(p, 2, ".");
    if (simple) {
        size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

// Only commas separate values. A line break from the tile writers does not, so pass one row at a
// time: in "1, 2" followed by a line break and "3", the 3 is ignored as the tail of the second
// piece.
std::optional<std::vector<int32_t>> TovStringUtil::toIntArray(const std::optional<std::string>& data) {
    return splitNumbers(data, parseIntPiece);
}

std::optional<std::vector<double>> TovStringUtil::toFloatArray(const std::optional<std::string>& data) {
    return splitNumbers(data, [](const std::string& piece) { return runtime::parseLeadingFloat(piece); });
}

std::string TovStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
    // Only complete rows are written: 7 values at width 3 give 2 rows, and the seventh is dropped.
    // A width of 0 or less gives an empty text.
    int32_t rows = runtime::toInt32(static_cast<double>(data.size()) / width);
    std::string out;
    size_t i = 0;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            int32_t v = i < data.size() ? data[i] : 0;
            // Swaps 0 and 1 and leaves other tile values alone. The else matters: without it, a 0
            // just turned into 1 would be turned back.
            if (invert) {
                if (v == 0) v = 1;
                else if (v == 1) v = 0;
            }
            ++i;
            appendCell(out, v, row, column);
        }
    }
    return out;
}

std::string TovStringUtil::bitmapToCSV(const std::shared_ptr<platform::display::BitmapData>& source, bool invert,
                                       int32_t scale, std::vector<TovColor>* colorMap) {
    if (!source) return "";
    std::shared_ptr<platform::display::BitmapData> bitmap = source;
    if (scale > 1) {
        int64_t scaledWidth = static_cast<int64_t>(source->get_width()) * scale;
        int64_t scaledHeight = static_cast<int64_t>(source->get_height()) * scale;
        // The sides are checked before the product, so the 64-bit multiplication cannot overflow.
        // A 1000 x 1000 bitmap passes at scale 8 (64,000,000 pixels) and is refused at scale 9
        // (81,000,000).
        if (scaledWidth > INT32_MAX || scaledHeight > INT32_MAX || scaledWidth * scaledHeight > kMaxScaledPixels)
            return "";
        bitmap = std::make_shared<platform::display::BitmapData>(static_cast<int>(scaledWidth),
                                                                 static_cast<int>(scaledHeight));
        for (int y = 0; y < source->get_height(); ++y) {
            for (int x = 0; x < source->get_width(); ++x) {
                uint32_t color = source->getPixel(x, y);
                // Each source pixel fills a block of scale x scale: at scale 2, pixel (1, 0)
                // covers columns 2 to 3 of rows 0 to 1.
                for (int m = 0; m < scale; ++m) {
                    for (int k = 0; k < scale; ++k) bitmap->setPixel(x * scale + k, y * scale + m, color);
                }
            }
        }
    }
    if (colorMap) {
        // getPixel returns a colour without alpha, so an entry that kept its alpha bits could
        // never match. This changes the caller's vector.
        for (TovColor& entry : *colorMap) entry = entry.to24Bit();
    }
    std::string out;
    int width = bitmap->get_width();
    int height = bitmap->get_height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = bitmap->getPixel(x, y);
            int32_t v;
            if (colorMap) {
                // The first matching entry wins when the map holds duplicates. With a colour map,
                // invert has no effect.
                v = -1;
                for (size_t i = 0; i < colorMap->size(); ++i) {
                    if (static_cast<uint32_t>(static_cast<int32_t>((*colorMap)[i])) == p) {
                        v = static_cast<int32_t>(i);
                        break;
                    }
                }
            } else {
                v = ((!invert && p == 0) || (invert && p > 0)) ? 1 : 0;
            }
            appendCell(out, v, y, x);
        }
    }
    return out;
}

std::string TovStringUtil::imageToCSV(const std::string& imageFile, bool invert, int32_t scale,
                                      std::vector<TovColor>* colorMap) {
    if (!platform::assets::Assets::exists(imageFile)) return "";
    return bitmapToCSV(platform::assets::Assets::getBitmapData(imageFile, false), invert, scale, colorMap);
}

std::string TovStringUtil::getDebugString(const std::vector<std::shared_ptr<LabelValuePair>>& labelValuePairs) {
    std::string out = "(";
    for (const auto& pair : labelValuePairs) {
        if (!pair) continue;
        out += pair->label + ": ";
        const runtime::Value& value = pair->value;
        if (value.isNumber()) {
            out += runtime::toString(math::TovMath::roundDecimal(value.asNumber(), debugPrecision()));
        } else {
            out += valueToString(value);
        }
        out += " | ";
        // Must come after the label and value are read: value is a reference into the pair, which
        // belongs to the pool again from here on.
        pair->put();
    }
    if (out.size() >= 2) {
        // Cuts the "| " left by the last pair; trim then removes the space before it. Two pairs
        // end as "(x: 1.5 | y: true)".
        out.resize(out.size() - 2);
    } else {
        out.clear();
    }
    return trim(out) + ")";
}

bool TovStringUtil::contains(const std::string& s, const std::string& str) { return s.find(str) != std::string::npos; }

std::string TovStringUtil::insert(const std::string& text, int32_t index, const std::string& insertion) {
    int64_t len = static_cast<int64_t>(text.size());
    // Out-of-range positions are moved to the nearest end, since substr throws beyond the text: -3
    // inserts at the front, and a too large index appends. Positions count bytes, not characters.
    size_t at = static_cast<size_t>(std::clamp<int64_t>(index, 0, len));
    return text.substr(0, at) + insertion + text.substr(at);
}

std::string TovStringUtil::remove(const std::string& text, const std::string& part) {
    // An empty part would match at every position without moving forward, and the loop below would
    // never end.
    if (part.empty()) return text;
    std::string out;
    size_t start = 0;
    // One pass from left to right; text joined by a removal is not searched again. Removing "ab"
    // from "aabb" leaves "ab".
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, start)) {
        out += text.substr(start, p - start);
        start = p + part.size();
    }
    return out + text.substr(start);
}

std::vector<std::string>& TovStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    auto lower = [](const std::string& s) {
        std::string out = s;
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    };
    // Sorts in place, ignoring case for ASCII letters only. The stable sort keeps entries that
    // differ only in case in their given order.
    std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
        std::string la = lower(a);
        std::string lb = lower(b);
        return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end(), [](char x, char y) {
            // Compared as unsigned so that bytes above 127, as in UTF-8 text, sort after ASCII
            // whether or not char is signed.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    return list;
}

bool TovStringUtil::isNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

}  // namespace tovrina::util
