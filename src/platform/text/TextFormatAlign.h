#pragma once

namespace platform::text {

// The alignment words of TextFormat::align.
struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
};

}  // namespace platform::text
