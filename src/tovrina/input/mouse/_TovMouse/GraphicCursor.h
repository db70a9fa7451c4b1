#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::input::mouse::_TovMouse {

// The built-in cursor: a 24 x 32 arrow embedded in the program, its tip at the top-left pixel. The size
// given to the constructor makes no difference: the decoded picture replaces it.
class GraphicCursor : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_input_mouse__TovMouse_GraphicCursor";

    GraphicCursor(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::input::mouse::_TovMouse
