/*
 * Converts between UTF-8 bytes and code points. All reading goes through next, so decode, sanitize
 * and length agree on where each character starts; append does the writing. A malformed sequence
 * yields one replacement character for its first byte and reading resumes at the following byte,
 * so each step moves forward.
 */
#include "platform/text/Utf8.h"

namespace platform::text {

// `i` must be below s.size(), since the first byte is read unchecked.
char32_t Utf8::next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    // `min` is the smallest value that needs this many bytes; E0 80 80 decodes to 0, below 0x800,
    // and is rejected as overlong.
    char32_t c, min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (s.size() - i <= static_cast<std::size_t>(extra)) {  // truncated at the end
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Steps over the lead byte only, so a good character behind it survives: E2 41 42
            // gives U+FFFD, 'A', 'B'.
            ++i;
            return REPLACEMENT;
        }
        // Each following byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::u32string Utf8::decode(std::string_view s) {
    std::u32string out;
    // Enough for any input, as each character uses at least one byte.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

void Utf8::append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

std::string Utf8::sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const char32_t c = next(s, i);
        // A real U+FFFD in the input is three bytes long and is copied like other valid
        // characters; only a replacement that used up one byte marks an error.
        if (c == REPLACEMENT && i - start == 1 && static_cast<unsigned char>(s[start]) >= 0x80) append(out, c);
        else out.append(s.substr(start, i - start));
    }
    return out;
}

std::size_t Utf8::length(std::string_view s) {
    std::size_t n = 0;
    // Gives the same count as decode(s).size(), without building the string.
    for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
    return n;
}

}  // namespace platform::text
