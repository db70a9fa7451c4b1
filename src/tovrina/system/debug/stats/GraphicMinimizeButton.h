#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::system::debug::stats {

// 10 x 10: four arrows from the corners in to the centre.
class GraphicMinimizeButton : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName =
        "__ASSET__:bitmap_tovrina_system_debug_stats__Stats_GraphicMinimizeButton";

    GraphicMinimizeButton(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug::stats
