#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace runtime {

// The integer at the start of a text: white space (blank and the control characters 9 to 13)
// skipped, an optional sign, then decimal digits, or hexadecimal digits after "0x"/"0X" ("0x"
// without hex digits is the number 0); reading stops at the first other character. Nothing when
// there are no digits. The magnitude saturates at 2^40, far beyond 32 bits, so callers clamp to
// their own range without wrapping.
inline std::optional<int64_t> parseLeadingInteger(std::string_view text) {
    constexpr int64_t kLimit = int64_t{1} << 40;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    auto digit = [&](size_t k, int base) -> int {
        if (k >= text.size()) return -1;
        char c = text[k];
        if (c >= '0' && c <= '9') return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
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

}  // namespace runtime
