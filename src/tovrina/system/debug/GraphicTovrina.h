#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::system::debug {

// 12 x 12: the engine's logo in four colours; declared beside TovDebugger.
class GraphicTovrina : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_system_debug__TovDebugger_GraphicTovrina";

    GraphicTovrina(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug
