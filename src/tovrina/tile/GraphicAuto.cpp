/*
 * Starts as a plain filled bitmap from the arguments, then takes over the decoded embedded sheet;
 * the filled one stays only if decoding gives nothing.
 */
#include "tovrina/tile/GraphicAuto.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::tile {

std::string GraphicAuto::resourceName = "__ASSET__:bitmap_tovrina_tile_GraphicAuto";

GraphicAuto::GraphicAuto(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

}  // namespace tovrina::tile
