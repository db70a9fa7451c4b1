/*
 * Fills a bitmap with the picture embedded under resourceName, replacing the one first built from
 * the constructor's arguments.
 */
#include "tovrina/input/mouse/_TovMouse/GraphicCursor.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::input::mouse::_TovMouse {

std::string GraphicCursor::resourceName = "__ASSET__:bitmap_tovrina_input_mouse__TovMouse_GraphicCursor";

GraphicCursor::GraphicCursor(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    // If nothing is decoded, the bitmap keeps the requested size and fill.
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

}  // namespace tovrina::input::mouse::_TovMouse
