#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Affine.h"
#include "platform/render/Blend.h"
#include "platform/render/Clip.h"
#include "platform/render/ColorXf.h"
#include "platform/render/Surface.h"

namespace platform::render {

struct OpacityMap;
struct PremultipliedCopy;
namespace raster {
struct AxisJob;
struct Kernels;
struct QuadJob;
struct SpanConsts;
}  // namespace raster

// The widest pixel vectors the rasteriser's row kernels use: plain C++, SSE2 or AVX2. Every kind
// gives the same pixels.
enum class SimdLevel : uint8_t { Scalar, Sse2, Avx2 };

// The software rasteriser. Every primitive follows one coverage rule: a target pixel (X, Y) is
// drawn when its centre (X + 0.5, Y + 0.5), mapped back through the primitive's matrix, lies in
// the primitive's half-open rectangle [0, w) × [0, h). Sources are straight ARGB; colour
// transforms apply to straight channels; blending is computed in premultiplied terms with one
// rounding per channel (see docs/rendering.md).
class Rasterizer {
public:
    // Draws the rectangle (rx, ry, rw, rh) of `src`; source offset (u, v) from the rectangle's
    // top-left lands at m(u, v). Nearest: texel (floor u, floor v) + (rx, ry), never outside the
    // rectangle. Smooth: bilinear at (rx + u - 0.5, ry + v - 0.5) over the whole source, clamped at
    // its edges. Non-finite or degenerate input draws nothing.
    static void drawQuad(const Surface& dst, const Clip& clip, const Surface& src, double rx, double ry, double rw,
                         double rh, const Affine& m, const ColorXf& color, Blend blend, bool smooth);

    // A solid rectangle (x, y, w, h) in local space under m; `argb` is straight, then transformed.
    static void fillRect(const Surface& dst, const Clip& clip, double x, double y, double w, double h, const Affine& m,
                         uint32_t argb, const ColorXf& color, Blend blend);

    // One affine-textured triangle: vertices (x, y) in target space, texture coordinates (u, v) in
    // source pixels; `repeat` wraps them, otherwise they are clamped. Per-vertex colours are
    // straight ARGB multipliers (0xFFFFFFFF = none).
    struct Vertex {
        double x, y, u, v;
        uint32_t color;
    };
    static void drawTriangle(const Surface& dst, const Clip& clip, const Surface& src, const Vertex& v0,
                             const Vertex& v1, const Vertex& v2, const ColorXf& color, Blend blend, bool smooth,
                             bool repeat);

    // A vector path: `points` holds x, y pairs in local space (mapped by m), cut into subpaths by
    // `subpaths`: pairs of (point count, closed flag). The fill is even-odd over every subpath (each
    // closed for filling); the stroke follows each subpath (closed ones back to their start) with
    // round caps and joins, `thickness` in local units, 0 meaning a one-pixel hairline. Coverage is
    // the share of a pixel's 4 × 4 samples; the fill is drawn first, the stroke over it.
    struct PathStyle {
        bool fill = false;
        uint32_t fillArgb = 0;
        bool line = false;
        uint32_t lineArgb = 0;
        double thickness = 0;
    };
    static void drawPath(const Surface& dst, const Clip& clip, const double* points, const int* subpaths,
                         int subpathCount, const Affine& m, const PathStyle& style, const ColorXf& color, Blend blend);

    // Composites one straight pixel onto *d (exposed for tests and for pixel-wise callers).
    static void blendPixel(uint32_t* d, uint32_t srcArgb, Blend blend, bool transparentTarget);

    // The pixel vectors in use: the widest the processor has, unless limited (tests compare the
    // kinds). limitSimd returns the level then in use.
    static SimdLevel simdLevel();
    static SimdLevel limitSimd(SimdLevel most);
};

// Many quads of one source onto one target with one blend and sampling (a tile batch): what they
// share (the clip, the kernels, what the source's cache knows of it) is worked out once. draw() is
// Rasterizer::drawQuad for one quad of the batch. Keeps references to the source's cached data
// while it lives.
// A quad that continues the one before it (the next texels of the same rows, placed right after it
// at the same scale) is drawn together with it as one wider quad: the same pixels, fewer row set-ups.
// Whole-pixel quads placed side by side along the same rows (the tiles of a map row, whatever
// texels each shows) are held as a band and drawn row by row across it.
// So draw() may hold quads back; they are drawn by the next draw() that does not continue them, or
// when the batch ends: read the target only after that.
class QuadBatch {
public:
    static constexpr int kMaxBand = 64;  // quads held in one band at most

    QuadBatch(const Surface& dst, const Clip& clip, const Surface& src, Blend blend, bool smooth);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void draw(double rx, double ry, double rw, double rh, const Affine& m, const ColorXf& color);

private:
    // A whole-pixel quad (see draw): source rectangle, whole scales and placement, alpha multiplier.
    struct Whole {
        int rx, ry, rw, rh, sx, sy, tx, ty;
        int64_t am;
    };
    void flush();
    void drawWhole(const Whole& w);
    void drawBand();
    // The job of a whole-pixel quad's part inside the clip (false: none), without what finishAxis adds.
    bool wholeJob(const Whole& w, raster::AxisJob& a) const;
    void drawAxis(const raster::QuadJob& j, const raster::SpanConsts& sc);
    // Adds what every job of the batch shares, then draws it.
    void finishAxis(raster::AxisJob& a) const;
    void fillAxis(raster::AxisJob& a) const;

    Surface dst_, src_;
    Clip clip_;
    Blend blend_;
    bool smooth_;
    bool ok_ = false;
    bool fastNearest_ = false;
    const raster::Kernels* kernels_ = nullptr;
    std::shared_ptr<const OpacityMap> opacity_;
    std::shared_ptr<const PremultipliedCopy> premul_;
    Whole band_[kMaxBand]{};
    int held_ = 0;  // quads held in band_, each placed where the one before it ends
};

}  // namespace platform::render
