/*
 * Loads the inner-corner sheet by its resource name: the bitmap built from the arguments is
 * overwritten by the decoded picture, and stays only without one.
 */
#include "tovrina/tile/GraphicAutoAlt.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::tile {

std::string GraphicAutoAlt::resourceName = "__ASSET__:bitmap_tovrina_tile_GraphicAutoAlt";

GraphicAutoAlt::GraphicAutoAlt(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

}  // namespace tovrina::tile
