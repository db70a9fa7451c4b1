#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::tile {

// The built-in tile sheet for auto-tiling with inner corners: GraphicAuto's tiles, except that
// tiles 1, 2, 4 and 8 are black with a grey hook in one corner (bottom-left, top-left, top-right,
// bottom-right). Embedded in the program; the size given to the constructor makes no difference.
class GraphicAutoAlt : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_tile_GraphicAutoAlt";

    GraphicAutoAlt(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::tile
