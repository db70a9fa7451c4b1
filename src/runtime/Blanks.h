#pragma once
#include <string_view>

namespace runtime {

// White space in the engine's text rules: the blank and the control characters 9 to 13 (tab, line
// feed, vertical tab, form feed, carriage return), whatever the C locale says.
inline bool isBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The text without white space at either end.
inline std::string_view trimBlanks(std::string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isBlank(text[start])) ++start;
    while (end > start && isBlank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

}  // namespace runtime
