/*
 * Binds an embedded picture's resource name to EmbeddedBitmap, passing on the caller's size,
 * transparency and fill colour and adding no state of its own.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"

namespace tovrina::system::debug {

// 11 x 11: a triangle pointing left.
class GraphicArrowLeft : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_system_debug_GraphicArrowLeft";

    GraphicArrowLeft(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug
