#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::tile {

// The built-in tile sheet for four-neighbour auto-tiling: sixteen 8 x 8 tiles in one row, tile m a
// black cell outlined in grey on the sides whose neighbour bit of m is clear (up 1, right 2, down 4,
// left 8). Embedded in the program; the size given to the constructor makes no difference.
class GraphicAuto : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_tile_GraphicAuto";

    GraphicAuto(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::tile
