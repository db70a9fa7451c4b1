#pragma once
#include <optional>
#include <string>

namespace tovrina::text {

// A text's alignment: the text format alignment words themselves.
class TovTextAlign {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";

    // "center", "justify" and "right" stay; every other word, and none, is "left" (both directions).
    static std::string fromPlatform(const std::optional<std::string>& align);
    static std::string toPlatform(const std::optional<std::string>& align);
};

}  // namespace tovrina::text
