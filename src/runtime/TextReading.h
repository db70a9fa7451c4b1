#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/Blanks.h"

namespace runtime {

// The text between two positions, each first clamped to 0..length and exchanged when the second is
// the smaller.
inline std::string_view substring(std::string_view s, int64_t start, int64_t end) {
    const int64_t length = static_cast<int64_t>(s.size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < 0 ? 0 : (end > length ? length : end);
    if (start > end) std::swap(start, end);
    return s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The value of a digit in base 10 or 16 (either case), -1 for any other character.
inline int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two readings of a leading integer, for two kinds of input. Both read up to the first character
// that is not a digit and give nothing when there are no digits.

// The standard reading: "0x"/"0X" as the very first characters (no white space before) and
// hexadecimal digits; otherwise white space skipped, an optional sign and decimal digits. Digits
// beyond 32 bits wrap around.
inline std::optional<int32_t> parseLeadingInt(std::string_view s) {
    size_t i = 0;
    uint32_t value = 0;
    size_t digits = 0;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < s.size() && digitValue(s[i], 16) >= 0; ++i, ++digits)
            value = value * 16u + static_cast<uint32_t>(digitValue(s[i], 16));
        if (digits == 0) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size() && digitValue(s[i], 10) >= 0; ++i, ++digits)
        value = value * 10u + static_cast<uint32_t>(digitValue(s[i], 10));
    if (digits == 0) return std::nullopt;
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// The map files' reading: white space skipped, an optional sign, then decimal digits, or hexadecimal
// digits after "0x"/"0X" ("0x" without hex digits is the number 0). The magnitude saturates at 2^40,
// far beyond 32 bits, so callers clamp to their own range without wrapping.
inline std::optional<int64_t> parseLeadingInteger(std::string_view text) {
    constexpr int64_t kLimit = int64_t{1} << 40;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    auto digit = [&](size_t k, int base) { return k < text.size() ? digitValue(text[k], base) : -1; };
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && digit(i + 2, 16) >= 0) {
        base = 16;
        i += 2;
    }
    if (digit(i, base) < 0) return std::nullopt;
    int64_t value = 0;
    for (int d; (d = digit(i, base)) >= 0; ++i) value = value >= kLimit ? kLimit : value * base + d;
    if (value > kLimit) value = kLimit;
    return negative ? -value : value;
}

// A value clamped to the signed 32-bit range.
inline int32_t saturateInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A 32-bit pattern: values from the signed minimum up to 4294967295 keep their low 32 bits
// (so 4294967295 and -1 are the same pattern); values beyond saturate at either end.
inline int32_t saturateBits32(int64_t v) {
    if (v > 0xFFFFFFFFll) v = 0xFFFFFFFFll;
    if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The standard reading of a leading decimal number: white space skipped, an optional sign, digits with
// an optional fraction and exponent. NaN when there is no number; beyond the range of doubles an
// infinity, below it 0.
inline double parseLeadingFloat(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t start = i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
        start = i;
    }
    size_t digits = 0;
    while (i < s.size() && digitValue(s[i], 10) >= 0) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digitValue(s[i], 10) >= 0) ++i, ++digits;
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && digitValue(s[j], 10) >= 0) {
            while (j < s.size() && digitValue(s[j], 10) >= 0) ++j;
            i = j;
        }
    }
    double value = 0;
    auto result = std::from_chars(s.data() + start, s.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone beyond the double range: a negative exponent or a zero
        // integer part means an underflow (0), anything else an overflow (infinity).
        size_t e = s.find_first_of("eE", start);
        bool negativeExponent = e != std::string_view::npos && e < i && e + 1 < i && s[e + 1] == '-';
        bool hasExponent = e != std::string_view::npos && e < i;
        bool zeroIntegerPart = s.find_first_not_of('0', start) == s.find('.', start);
        bool underflow = hasExponent ? negativeExponent : zeroIntegerPart;
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

}  // namespace runtime
