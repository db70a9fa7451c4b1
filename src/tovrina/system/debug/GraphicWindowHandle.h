#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::system::debug {

// 10 x 10: a striped resize grip (a window's handle); declared beside Window.
class GraphicWindowHandle : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_system_debug__Window_GraphicWindowHandle";

    GraphicWindowHandle(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug
