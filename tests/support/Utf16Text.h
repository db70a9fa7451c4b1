#pragma once
// Text saved as UTF-16 or UTF-32, as an editor or a tool writes it: the bytes of each code unit in the
// given order, after a byte-order mark unless it is left out. Tests write their documents as u"..." or
// U"..." literals.
#include <string>
#include <string_view>

namespace testsupport {

inline std::string utf16Bytes(std::u16string_view text, bool bigEndian, bool withMark = true) {
    std::string bytes;
    auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    if (withMark) put(u'\uFEFF');
    for (char16_t unit : text) put(unit);
    return bytes;
}

// The UTF-16 code units of a text: a character beyond U+FFFF as a surrogate pair.
inline std::u16string utf16Units(std::u32string_view text) {
    std::u16string units;
    for (char32_t c : text) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

inline std::string utf32Bytes(std::u32string_view text, bool bigEndian, bool withMark = true) {
    std::string bytes;
    auto put = [&](char32_t unit) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(unit >> (8 * (bigEndian ? 3 - i : i)) & 0xFF);
    };
    if (withMark) put(U'\uFEFF');
    for (char32_t unit : text) put(unit);
    return bytes;
}

}  // namespace testsupport
