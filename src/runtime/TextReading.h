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

// The standard reading of a leading integer: "0x"/"0X" as the very first characters (no white space
// before) and hexadecimal digits; otherwise white space skipped, an optional sign and decimal digits,
// up to the first other character. Digits beyond 32 bits wrap around. Nothing when there are no
// digits.
inline std::optional<int32_t> parseLeadingInt(std::string_view s) {
    size_t i = 0;
    uint32_t value = 0;
    size_t digits = 0;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < s.size(); ++i, ++digits) {
            char c = s[i];
            uint32_t d;
            if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
            else break;
            value = value * 16u + d;
        }
        if (digits == 0) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    if (digits == 0) return std::nullopt;
    return static_cast<int32_t>(negative ? 0u - value : value);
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
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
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
