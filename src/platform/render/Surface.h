#pragma once

#include <cstdint>

namespace platform::render {

class SurfaceCacheSlot;

// A view of 32-bit straight ARGB pixels (0xAARRGGBB), row-major; `stride` counts pixels.
// An opaque surface keeps alpha 0xFF on every pixel it is written.
struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool transparent = true;
    // Where the rasteriser may keep what it learns about these pixels (null: nowhere), and the
    // pixels' change count, against which it checks what it kept.
    SurfaceCacheSlot* cache = nullptr;
    uint64_t version = 0;

    bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
};

}  // namespace platform::render
