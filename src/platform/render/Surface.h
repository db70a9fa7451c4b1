#pragma once

#include <cstdint>

namespace platform::render {

// A view of 32-bit straight ARGB pixels (0xAARRGGBB), row-major; `stride` counts pixels.
// An opaque surface keeps alpha 0xFF on every pixel it is written.
struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool transparent = true;

    bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
};

} // namespace platform::render
