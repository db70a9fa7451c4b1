#pragma once
// Text saved as UTF-16, as an editor or a tool writes it: the bytes of each 16-bit unit in the given
// order, after a byte-order mark unless it is left out. Tests write their documents as u"..." literals.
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

}  // namespace testsupport
