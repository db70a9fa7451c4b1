/*
 * Composites one pixel by turning the run-time blend into a compile-time tag, so the pixel routine
 * is instantiated per blend and per kind of target.
 */
#include "platform/render/Rasterizer.h"

#include "platform/render/RasterizerPixels.h"

namespace platform::render {

using namespace raster;

void Rasterizer::blendPixel(uint32_t* d, uint32_t s, Blend blend, bool transparentTarget) {
    uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255, a = s >> 24;
    withBlend(blend, [&](auto tag) {
        constexpr Blend B = decltype(tag)::value;
        if (transparentTarget) put<B, true>(d, r, g, b, a);
        else put<B, false>(d, r, g, b, a);
    });
}

}  // namespace platform::render
