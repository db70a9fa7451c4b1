#pragma once

// What the rasteriser's row kernels share with the quads that call them: the job of an
// axis-aligned nearest quad, the span operation each set of texel flags takes, and the table of
// kernels of each kind of pixel vector. The kernels themselves (RasterizerRows.inc) are built once
// per kind, each kind in a file of its own: RasterizerRowsScalar.cpp, RasterizerRowsSse2.cpp and
// RasterizerRowsAvx2.cpp.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Clip.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RasterizerSampling.h"
#include "platform/render/RasterizerSimd.h"
#include "platform/render/SurfaceCache.h"

namespace platform::render::raster {

constexpr uint8_t kAllFlags = OpacityMap::kNotOpaque | OpacityMap::kNotClear | OpacityMap::kPartial;
constexpr int kMaxBand = QuadBatch::kMaxBand;

// An axis-aligned nearest quad onto an opaque target, NORMAL or MULTIPLY, with no colour change
// but an alpha multiplier: target columns [x0, x1) and rows [y0, y1). Column px shows texel
// t + dir·((px − x0 + phase) / k) (dir −1 when rev), or map[px − x0] when k is 0. Row py shows
// source row rows[py − y0] (−1: none); without that map, row y0 shows rowT, rowRun rows into a run
// of ky rows, each next run the next texel row in rowDir.
struct AxisJob {
    uint32_t* dst;
    ptrdiff_t stride;
    const Clip* turned;  // clip regions left to test row by row
    int x0, x1, y0, y1;
    int k;
    bool rev;
    int t, phase;
    const int* map;
    int tmin, tmax;  // texels the map reaches
    const int* rows;
    int rowT, rowRun, ky, rowDir;
    const uint32_t* src;
    ptrdiff_t srcStride;
    const OpacityMap* opacity;  // null: unknown, every texel treated as partly transparent
    uint8_t allFlags = kAllFlags;
    bool multiply, alpha;
    SpanConsts sc;
};

// Scratch row of texels of the quad kernels; grows once and is reused. One per thread, so that a
// bitmap drawn off the main thread (a loader) never shares it with the frame being drawn.
std::vector<uint32_t>& rowScratch();

template <class V>
V* sized(std::vector<V>& v, int n) {
    if (v.size() < static_cast<size_t>(n)) v.resize(static_cast<size_t>(n));
    return v.data();
}

// The span operation for texels whose opacity flags are f, drawn MULTIPLY or not, under an alpha
// multiplier or not: kOps[multiply][alpha][f].
constexpr int8_t opFor(bool multiply, bool alpha, uint8_t f) {
    const bool opaque = !(f & OpacityMap::kNotOpaque), binary = !(f & OpacityMap::kPartial);
    if (!multiply) {
        if (alpha) return binary ? kOverConst : kOverScaled;
        return opaque ? kStore : (binary ? kSelect : kOver);
    }
    if (alpha) return kMulScaled;
    return opaque ? kMul : (binary ? kMulSelect : kMulAny);
}
template <bool M, bool A>
constexpr int8_t kOpsOf[8] = {opFor(M, A, 0), opFor(M, A, 1), opFor(M, A, 2), opFor(M, A, 3),
                              opFor(M, A, 4), opFor(M, A, 5), opFor(M, A, 6), opFor(M, A, 7)};
inline const int8_t* opsFor(const AxisJob& j) {
    return j.multiply ? (j.alpha ? kOpsOf<true, true> : kOpsOf<true, false>)
                      : (j.alpha ? kOpsOf<false, true> : kOpsOf<false, false>);
}

// The texels of one source row for the mapped columns.
inline void expandMapped(uint32_t* out, const uint32_t* srow, const int* map, int n) {
    for (int i = 0; i < n; ++i) out[i] = srow[map[i]];
}

// The same with the texels' opacity flags, for a source without an opacity map.
inline uint8_t expandMappedFlags(uint32_t* out, const uint32_t* srow, const int* map, int n) {
    uint32_t all = 0xFF000000u, any = 0, partial = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t s = srow[map[i]], a = s >> 24;
        out[i] = s;
        all &= s;
        any |= a;
        partial |= (a - 1) < 254;
    }
    return static_cast<uint8_t>(((all >> 24) != 255 ? OpacityMap::kNotOpaque : 0) | (any ? OpacityMap::kNotClear : 0) |
                                (partial ? OpacityMap::kPartial : 0));
}

// The row kernels of one kind of pixel vector.
struct Kernels {
    void (*nearestAxis)(const AxisJob&);
    void (*nearestBand)(const AxisJob*, int);
    void (*fillSolid)(uint32_t*, int, int, uint32_t);
    void (*fillOver)(uint32_t*, int, int, const FillColor&);
    void (*smoothRow)(uint32_t*, int, int, const uint32_t*, const uint32_t*, const SmoothColumns&, uint32_t, uint32_t*);
    void (*opacityRow)(const uint32_t*, int, uint8_t*);
};

// The kernels of each kind of pixel vector.
extern const Kernels kScalarKernels;
#if BRINDLE_RENDER_X86
extern const Kernels kSse2Kernels;
extern const Kernels kAvx2Kernels;  // only called once the processor has been seen to have AVX2
#endif

}  // namespace platform::render::raster
