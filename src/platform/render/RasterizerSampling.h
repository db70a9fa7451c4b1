#pragma once

// Bilinear sampling from a premultiplied copy of the source, in integers: the weights of 8 bits
// the sampling rule gives, one rounding per channel, and a table in place of the division that
// takes the result back to straight colour.

#include <cmath>
#include <cstdint>

#include "platform/render/RasterizerPixels.h"
#include "platform/render/Surface.h"

namespace platform::render::raster {

// Un-premultiplying: round(x·255 / a) for 0 <= x <= a is (x·m[a] + b[a]) >> 16, with m and b found
// once for every a by checking every x (x·m + b stays below 2^24).
struct Unpremultiply {
    uint32_t m[256], b[256];
    Unpremultiply();
    uint32_t operator()(uint32_t x, uint32_t a) const { return (x * m[a] + b[a]) >> 16; }
};

const Unpremultiply& unpremultiply();

// The columns of an axis-aligned smoothed quad, from its first: each one's two texels (i0, i1) and
// the second's weight (w); for the vector kernels also both weights twice per 32-bit word (w16 for
// the second, v16 for the first) and, per block of eight columns, the block's first texel (base,
// with idx = i0 − base) where the block reads eight neighbouring texels and their right-hand
// neighbours, else −1.
struct SmoothColumns {
    const int* i0;
    const int* i1;
    const int* w;
    const int* w16;
    const int* v16;
    const int* idx;
    const int* base;
};

// Where a bilinear sample at x (texel space, centres at +0.5 removed) reads in one direction of a
// source of `size` texels: the two texels, clamped at the edges, and the 8-bit weight of the second.
struct Tap {
    int i0, i1;
    uint32_t w;
};
__attribute__((always_inline)) inline Tap tapOf(double x, int size) {
    double fx = floorFast(x);
    double wx = x - fx;
    int i0 = fx < -1 ? -1 : (fx > size ? size : static_cast<int>(fx));
    return {clampi(i0, 0, size - 1), clampi(i0 + 1, 0, size - 1), static_cast<uint32_t>(wx * 256 + 0.5)};
}

// The straight pixel sampled from premultiplied texels p00 p01 (row y0), p10 p11 (row y1) with the
// weights of the second column (wx) and row (wy), out of 256 each: each premultiplied channel is
// round(Σ texel · weight / 65536), computed a row at a time (the sum is the same), then divided
// back by the alpha.
inline uint32_t fourTap(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t wx, uint32_t wy,
                        const Unpremultiply& un) {
    const uint32_t vx = 256 - wx, vy = 256 - wy;
    // Two channels per word, 16 bits apart: a row's sum is at most 255·256.
    const uint32_t rb0 = (p00 & 0xFF00FF) * vx + (p01 & 0xFF00FF) * wx;
    const uint32_t ag0 = ((p00 >> 8) & 0xFF00FF) * vx + ((p01 >> 8) & 0xFF00FF) * wx;
    const uint32_t rb1 = (p10 & 0xFF00FF) * vx + (p11 & 0xFF00FF) * wx;
    const uint32_t ag1 = ((p10 >> 8) & 0xFF00FF) * vx + ((p11 >> 8) & 0xFF00FF) * wx;
    // Then the two rows, 32 bits apart: at most 255·65536.
    auto spread = [](uint32_t v) { return static_cast<uint64_t>(v & 0xFFFF) | static_cast<uint64_t>(v >> 16) << 32; };
    const uint64_t rb = spread(rb0) * vy + spread(rb1) * wy;
    const uint64_t ag = spread(ag0) * vy + spread(ag1) * wy;
    const uint32_t a = static_cast<uint32_t>(((ag >> 32) + 32768) >> 16);
    if (a == 0) return 0;
    const uint32_t r = static_cast<uint32_t>(((rb >> 32) + 32768) >> 16);
    const uint32_t g = static_cast<uint32_t>(((ag & 0xFFFFFFFF) + 32768) >> 16);
    const uint32_t b = static_cast<uint32_t>(((rb & 0xFFFFFFFF) + 32768) >> 16);
    return (a << 24) | (un(r, a) << 16) | (un(g, a) << 8) | un(b, a);
}

// Bilinear sample of the whole source at (x, y) in texel space, from its premultiplied copy.
inline uint32_t bilinear(const Surface& s, const uint32_t* premul, double x, double y, const Unpremultiply& un) {
    const Tap tx = tapOf(x, s.width), ty = tapOf(y, s.height);
    const uint32_t* r0 = premul + static_cast<size_t>(ty.i0) * s.stride;
    const uint32_t* r1 = premul + static_cast<size_t>(ty.i1) * s.stride;
    return fourTap(r0[tx.i0], r0[tx.i1], r1[tx.i0], r1[tx.i1], tx.w, ty.w, un);
}

}  // namespace platform::render::raster
