#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// UTF-8 as text fields read it. Every byte that does not begin a well-formed sequence (a stray
// continuation byte, a truncated, overlong or surrogate sequence, a value above U+10FFFF) stands for
// one U+FFFD and decoding goes on at the next byte, so any byte string is readable text.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string decode(std::string_view s);
    static std::string encode(std::u32string_view s);
    static void append(std::string& out, char32_t c);
    // The text with every invalid byte replaced (well-formed text comes back unchanged).
    static std::string sanitize(std::string_view s);
    // Number of characters (an invalid byte counts as one).
    static std::size_t length(std::string_view s);
    // Decodes the character at s[i] and moves i past it.
    static char32_t next(std::string_view s, std::size_t& i);
};

}  // namespace platform::text
