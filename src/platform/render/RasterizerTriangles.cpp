// Affine-textured triangles with a top-left fill rule at pixel centres.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Rasterizer.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSampling.h"
#include "platform/render/RasterizerSpans.h"
#include "platform/render/SurfaceCache.h"

namespace platform::render {

using namespace raster;

namespace {

// One triangle's input for KTri. clip comes out of targetClip, so its box already lies inside dst
// and pixel writes need no further bounds test. premul is borrowed: drawTriangle holds the owning
// pointer until the kernel has returned.
struct TriJob {
    Surface dst, src;
    Clip clip;
    Rasterizer::Vertex v[3];
    FixedColor fc;
    bool smooth, repeat, colored;
    const uint32_t* premul;  // smoothing: the premultiplied copy of src
};

// fmod keeps the sign of t, so a negative remainder is moved up by one size: t = -3 with size 16
// gives 13.
inline double wrap(double t, double size) {
    double r = std::fmod(t, size);
    return r < 0 ? r + size : r;
}

template <Blend B, int CM, bool T>
struct KTri {
    static void run(const TriJob& j) {
        const auto& v0 = j.v[0];
        const auto& v1 = j.v[1];
        const auto& v2 = j.v[2];
        // Twice the signed area; its sign gives the winding. Zero means the corners are collinear,
        // and finite corners can still overflow to infinity here, so both cases draw nothing.
        double area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
        if (!(area != 0) || !std::isfinite(area)) return;
        double minx = std::min({v0.x, v1.x, v2.x}), maxx = std::max({v0.x, v1.x, v2.x});
        double miny = std::min({v0.y, v1.y, v2.y}), maxy = std::max({v0.y, v1.y, v2.y});
        int x0 = std::max(j.clip.x0, static_cast<int>(std::max(-1e9, std::floor(minx))));
        int x1 = std::min(j.clip.x1, static_cast<int>(std::min(1e9, std::ceil(maxx))) + 1);
        int y0 = std::max(j.clip.y0, static_cast<int>(std::max(-1e9, std::floor(miny))));
        int y1 = std::min(j.clip.y1, static_cast<int>(std::min(1e9, std::ceil(maxy))) + 1);
        // Edge functions oriented so the inside is positive; the top-left rule decides ties.
        const Rasterizer::Vertex* p[3] = {&v0, &v1, &v2};
        // Multiplying by the winding's sign lets both windings share one inside test.
        double sgn = area > 0 ? 1 : -1;
        // Edge i is the one opposite corner i, and its value at that corner is absArea. That is
        // why w[i] / absArea serves below as the weight of corner i.
        auto edge = [&](int i, double x, double y) {
            const auto& a = *p[(i + 1) % 3];
            const auto& b = *p[(i + 2) % 3];
            return sgn * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
        };
        // Two triangles on opposite sides of a shared edge run along it in opposite directions
        // once oriented, so this flag is set for just one of them. A centre that evaluates to
        // exactly 0 in both is then drawn once, which matters when blending.
        bool topLeft[3];
        for (int i = 0; i < 3; ++i) {
            const auto& a = *p[(i + 1) % 3];
            const auto& b = *p[(i + 2) % 3];
            double dx = (b.x - a.x) * sgn, dy = (b.y - a.y) * sgn;
            topLeft[i] = (dy == 0 && dx < 0) || dy > 0;
        }
        double absArea = std::fabs(area);
        const Unpremultiply& un = unpremultiply();
        for (int py = y0; py < y1; ++py) {
            double yc = py + 0.5;
            uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
            for (int px = x0; px < x1; ++px) {
                double xc = px + 0.5;
                // The loop stops at the first edge that fails, leaving later entries unset; they
                // may be read only after the in test.
                double w[3];
                bool in = true;
                for (int i = 0; i < 3 && in; ++i) {
                    w[i] = edge(i, xc, yc);
                    in = w[i] > 0 || (w[i] == 0 && topLeft[i]);
                }
                if (!in) continue;
                // targetClip has folded the unturned regions into the box, so only turned ones
                // remain. Each is tested on the one-pixel range [px, px + 1), which comes back
                // empty when the centre is outside.
                if (j.clip.regionCount) {
                    int lo = px, hi = px + 1;
                    clipRegions(j.clip, yc, lo, hi);
                    if (lo >= hi) continue;
                }
                // For corners (0,0), (4,0), (0,4) and the centre (0.5,0.5), w is 12, 2, 2 and
                // absArea is 16, giving weights 0.75, 0.125, 0.125.
                double l0 = w[0] / absArea, l1 = w[1] / absArea, l2 = w[2] / absArea;
                double u = l0 * v0.u + l1 * v1.u + l2 * v2.u;
                double v = l0 * v0.v + l1 * v1.v + l2 * v2.v;
                uint32_t s;
                if (j.smooth) {
                    if (j.repeat) {
                        u = wrap(u, j.src.width);
                        v = wrap(v, j.src.height);
                    }
                    // Texel 3 covers u from 3 to 4, so its centre 3.5 is passed as 3.0. Wrapping
                    // comes before this shift, so the passed coordinate can still be as low as
                    // -0.5.
                    s = bilinear(j.src, j.premul, u - 0.5, v - 0.5, un);
                } else {
                    if (j.repeat) {
                        u = wrap(u, j.src.width);
                        v = wrap(v, j.src.height);
                    }
                    // Limited as a double first, because converting a value outside int's range is
                    // undefined; then clamped to the edge texels, so u = -2.7 reads column 0.
                    int tx = clampi(static_cast<int>(std::max(-1.0, std::min(1e9, std::floor(u)))), 0, j.src.width - 1);
                    int ty =
                        clampi(static_cast<int>(std::max(-1.0, std::min(1e9, std::floor(v)))), 0, j.src.height - 1);
                    s = j.src.pixels[static_cast<size_t>(ty) * j.src.stride + tx];
                }
                if (j.colored) {
                    // Interpolated per-vertex ARGB multipliers.
                    uint32_t m = 0;
                    // Handles the four channels alike, alpha included. Adding 0.5 rounds the
                    // interpolated multiplier to nearest (127.5 becomes 128), and the clamp
                    // absorbs weights that rounding pushed slightly past the range.
                    for (int sh = 0; sh < 32; sh += 8) {
                        double c = l0 * ((v0.color >> sh) & 255) + l1 * ((v1.color >> sh) & 255) +
                                   l2 * ((v2.color >> sh) & 255);
                        uint32_t cm = static_cast<uint32_t>(std::clamp(c + 0.5, 0.0, 255.0));
                        m |= div255(((s >> sh) & 255) * cm) << sh;
                    }
                    s = m;
                }
                uint32_t r, g, b, a;
                srcColor<CM>(s, j.fc, r, g, b, a);
                put<B, T>(drow + px, r, g, b, a);
            }
        }
    }
};

}  // namespace

void Rasterizer::drawTriangle(const Surface& dst, const Clip& clip, const Surface& src, const Vertex& v0,
                              const Vertex& v1, const Vertex& v2, const ColorXf& color, Blend blend, bool smooth,
                              bool repeat) {
    TriJob j;
    if (!src.valid() || !targetClip(dst, clip, j.clip) || !color.finite()) return;
    for (const Vertex* v : {&v0, &v1, &v2})
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->u) || !std::isfinite(v->v)) return;
    j.dst = dst;
    j.src = src;
    j.v[0] = v0;
    j.v[1] = v1;
    j.v[2] = v2;
    j.fc = toFixed(color);
    j.smooth = smooth;
    j.repeat = repeat;
    // White at all three corners would leave the texel as it is, so the per-pixel interpolation is
    // skipped.
    j.colored = v0.color != 0xFFFFFFFFu || v1.color != 0xFFFFFFFFu || v2.color != 0xFFFFFFFFu;
    // Must outlive dispatch, since the job carries only a raw pointer. Holding it also makes the
    // cache build into a new object if the source changes meanwhile.
    std::shared_ptr<const PremultipliedCopy> premul;
    if (smooth) premul = premultipliedOf(src);
    j.premul = premul ? premul->pixels.data() : nullptr;
    dispatch<KTri>(blend, j.fc.mode, dst.transparent, j);
}

}  // namespace platform::render
