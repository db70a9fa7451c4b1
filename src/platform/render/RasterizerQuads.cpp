// Quads (bitmaps, tiles) and filled rectangles.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/Rasterizer.h"
#include "platform/render/RasterizerKernels.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSampling.h"
#include "platform/render/RasterizerSimd.h"
#include "platform/render/RasterizerSpans.h"
#include "platform/render/SurfaceCache.h"
#include "platform/render/SurfaceCacheSlot.h"

namespace platform::render {

namespace raster {

namespace {

// Scratch of the quads, grown and reused as rowScratch is.
std::vector<int>& columnScratch() {
    thread_local std::vector<int> v;
    return v;
}
std::vector<int>& rowMapScratch() {
    thread_local std::vector<int> v;
    return v;
}
}  // namespace

std::vector<uint32_t>& rowScratch() {
    thread_local std::vector<uint32_t> v;
    return v;
}

// What every kernel of one quad needs.
struct QuadJob {
    Surface dst;
    Surface src;
    const Clip* clip;
    Affine inv;
    double rw, rh, rx, ry;
    TexBounds tb;
    FixedColor fc;
    RowRange rows;
    const uint32_t* premul;  // smoothing: the premultiplied copy of src
    const Kernels* kernels;
};

namespace {

const Kernels& kernels() {
    switch (Rasterizer::simdLevel()) {
#if BRINDLE_RENDER_X86
        case SimdLevel::Avx2: return kAvx2Kernels;
        case SimdLevel::Sse2: return kSse2Kernels;
#endif
        default: return kScalarKernels;
    }
}

// ---------- quads ----------

// Columns of an axis-aligned quad: [x0, x1) and the texel column of each, by the sampling rule.
bool axisColumns(const QuadJob& j, int& x0, int& x1, int*& map) {
    const double f0u = j.inv.a * 0.5 + j.inv.tx;  // inv.c == 0
    x0 = j.clip->x0;
    x1 = j.clip->x1;
    narrow(f0u, j.inv.a, 0, j.rw, x0, x1);
    if (x0 >= x1) return false;
    map = sized(columnScratch(), x1 - x0);
    for (int px = x0; px < x1; ++px)
        map[px - x0] = clampi(j.tb.rx + static_cast<int>(f0u + j.inv.a * px), j.tb.x0, j.tb.x1);
    return true;
}

// The source row of a target row of an axis-aligned quad, or −1 where the quad does not cover it.
inline int axisRow(const QuadJob& j, int py) {
    const double v = j.inv.d * (py + 0.5) + j.inv.ty + j.inv.b * 0.5;  // inv.b == 0
    if (!(v >= 0 && v < j.rh)) return -1;
    return clampi(j.tb.ry + static_cast<int>(v), j.tb.y0, j.tb.y1);
}

// Axis-aligned nearest, any blend and target: each pixel by the rule.
template <Blend B, int CM, bool T>
struct KAxis {
    static void run(const QuadJob& j) {
        int x0, x1;
        int* map;
        if (!axisColumns(j, x0, x1, map)) return;
        for (int py = j.rows.y0; py < j.rows.y1; ++py) {
            const int ty = axisRow(j, py);
            if (ty < 0) continue;
            int lo = x0, hi = x1;
            if (j.clip->regionCount) clipRegions(*j.clip, py + 0.5, lo, hi);
            const uint32_t* srow = j.src.pixels + static_cast<size_t>(ty) * j.src.stride;
            uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
            for (int px = lo; px < hi; ++px) {
                uint32_t r, g, b, a;
                srcColor<CM>(srow[map[px - x0]], j.fc, r, g, b, a);
                put<B, T>(drow + px, r, g, b, a);
            }
        }
    }
};

// Rows of a turned or sheared quad: each covered pixel takes sample(u, v), a straight texel at the
// quad-space point (u, v) of its centre.
template <Blend B, int CM, bool T, class Sample>
inline void quadRows(const QuadJob& j, Sample sample) {
    for (int py = j.rows.y0; py < j.rows.y1; ++py) {
        double yc = py + 0.5;
        double f0u = j.inv.a * 0.5 + j.inv.c * yc + j.inv.tx;
        double f0v = j.inv.b * 0.5 + j.inv.d * yc + j.inv.ty;
        int lo = j.clip->x0, hi = j.clip->x1;
        narrow(f0u, j.inv.a, 0, j.rw, lo, hi);
        narrow(f0v, j.inv.b, 0, j.rh, lo, hi);
        if (j.clip->regionCount) clipRegions(*j.clip, yc, lo, hi);
        uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
        for (int px = lo; px < hi; ++px) {
            uint32_t r, g, b, a;
            srcColor<CM>(sample(f0u + j.inv.a * px, f0v + j.inv.b * px), j.fc, r, g, b, a);
            put<B, T>(drow + px, r, g, b, a);
        }
    }
}

template <Blend B, int CM, bool T>
struct KNearest {
    static void run(const QuadJob& j) {
        quadRows<B, CM, T>(j, [&j](double u, double v) {
            int tx = clampi(j.tb.rx + static_cast<int>(u), j.tb.x0, j.tb.x1);
            int ty = clampi(j.tb.ry + static_cast<int>(v), j.tb.y0, j.tb.y1);
            return j.src.pixels[static_cast<size_t>(ty) * j.src.stride + tx];
        });
    }
};

template <Blend B, int CM, bool T>
struct KSmooth {
    static void run(const QuadJob& j) {
        const Unpremultiply& un = unpremultiply();
        quadRows<B, CM, T>(
            j, [&](double u, double v) { return bilinear(j.src, j.premul, j.rx + u - 0.5, j.ry + v - 0.5, un); });
    }
};

// Axis-aligned smoothing: the taps and weights of every column found once per quad, of every row
// once per row; each row's samples gathered into a row, then blended.
template <Blend B, int CM, bool T>
struct KSmoothAxis {
    static void run(const QuadJob& j) {
        const double f0u = j.inv.a * 0.5 + j.inv.tx;  // inv.c == 0
        int x0 = j.clip->x0, x1 = j.clip->x1;
        narrow(f0u, j.inv.a, 0, j.rw, x0, x1);
        if (x0 >= x1) return;
        const int n = x1 - x0, blocks = (n + 7) >> 3;
        int* i0 = sized(columnScratch(), 6 * n + blocks);
        int *i1 = i0 + n, *w = i1 + n, *w16 = w + n, *v16 = w16 + n, *idx = v16 + n, *base = idx + n;
        for (int i = 0; i < n; ++i) {
            const Tap t = tapOf(j.rx + (f0u + j.inv.a * (x0 + i)) - 0.5, j.src.width);
            i0[i] = t.i0;
            i1[i] = t.i1;
            w[i] = static_cast<int>(t.w);
            w16[i] = static_cast<int>(t.w | t.w << 16);
            v16[i] = static_cast<int>((256 - t.w) | (256 - t.w) << 16);
        }
        for (int b = 0; b < blocks; ++b) {
            const int first = 8 * b, last = std::min(n, first + 8);
            bool near = i0[first] + 8 < j.src.width;
            for (int i = first; i < last; ++i) {
                idx[i] = i0[i] - i0[first];
                near = near && idx[i] >= 0 && idx[i] <= 7 && i1[i] == i0[i] + 1;
            }
            base[b] = near ? i0[first] : -1;
        }
        const SmoothColumns cols{i0, i1, w, w16, v16, idx, base};
        uint32_t* samples = sized(rowScratch(), n);
        for (int py = j.rows.y0; py < j.rows.y1; ++py) {
            const double v = j.inv.d * (py + 0.5) + j.inv.ty + j.inv.b * 0.5;  // inv.b == 0
            if (!(v >= 0 && v < j.rh)) continue;
            int lo = x0, hi = x1;
            if (j.clip->regionCount) clipRegions(*j.clip, py + 0.5, lo, hi);
            if (lo >= hi) continue;
            const Tap ty = tapOf(j.ry + v - 0.5, j.src.height);
            const uint32_t* r0 = j.premul + static_cast<size_t>(ty.i0) * j.src.stride;
            const uint32_t* r1 = j.premul + static_cast<size_t>(ty.i1) * j.src.stride;
            uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
            if constexpr (B == Blend::Normal && CM == CM_NONE && !T) {
                // Sampled and drawn in one pass.
                j.kernels->smoothRow(nullptr, lo - x0, hi - x0, r0, r1, cols, ty.w, drow + x0);
            } else {
                j.kernels->smoothRow(samples, lo - x0, hi - x0, r0, r1, cols, ty.w, nullptr);
                for (int px = lo; px < hi; ++px) {
                    uint32_t r, g, b, a;
                    srcColor<CM>(samples[px - x0], j.fc, r, g, b, a);
                    put<B, T>(drow + px, r, g, b, a);
                }
            }
        }
    }
};

// ---------- fills ----------

struct FillJob {
    Surface dst;
    const Clip* clip;
    Affine inv;
    double x, y, w, h;
    uint32_t r, g, b, a;
    RowRange rows;
    const Kernels* kernels;
};

template <Blend B, int CM, bool T>
struct KFill {
    static void run(const FillJob& j) {
        for (int py = j.rows.y0; py < j.rows.y1; ++py) {
            double yc = py + 0.5;
            int lo = j.clip->x0, hi = j.clip->x1;
            narrow(j.inv.a * 0.5 + j.inv.c * yc + j.inv.tx, j.inv.a, j.x, j.x + j.w, lo, hi);
            narrow(j.inv.b * 0.5 + j.inv.d * yc + j.inv.ty, j.inv.b, j.y, j.y + j.h, lo, hi);
            if (j.clip->regionCount) clipRegions(*j.clip, yc, lo, hi);
            if (lo >= hi) continue;
            uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
            if (B == Blend::Normal && j.a == 255) {
                j.kernels->fillSolid(drow, lo, hi, (255u << 24) | (j.r << 16) | (j.g << 8) | j.b);
                continue;
            }
            if constexpr (B == Blend::Normal && !T) {
                j.kernels->fillOver(drow, lo, hi, FillColor{j.r, j.g, j.b, j.a});
                continue;
            }
            for (int px = lo; px < hi; ++px) put<B, T>(drow + px, j.r, j.g, j.b, j.a);
        }
    }
};

// A value that is an integer of at most `limit` in magnitude.
inline bool smallInt(double v, double limit) {
    return v >= -limit && v <= limit && static_cast<double>(static_cast<int>(v)) == v;
}

}  // namespace

void opacityRows(const Surface& s, uint8_t* flags, int chunksPerRow) {
    const Kernels& k = kernels();
    for (int y = 0; y < s.height; ++y)
        k.opacityRow(s.pixels + static_cast<size_t>(y) * s.stride, s.width,
                     flags + static_cast<size_t>(y) * chunksPerRow);
}

}  // namespace raster

using namespace raster;

namespace {
std::atomic<int> simdLimit{static_cast<int>(SimdLevel::Avx2)};

SimdLevel processorLevel() {
#if BRINDLE_RENDER_X86
    static const SimdLevel level = __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
    return level;
#else
    return SimdLevel::Scalar;
#endif
}
}  // namespace

SimdLevel Rasterizer::simdLevel() {
    return static_cast<SimdLevel>(
        std::min(static_cast<int>(processorLevel()), simdLimit.load(std::memory_order_relaxed)));
}

SimdLevel Rasterizer::limitSimd(SimdLevel most) {
    simdLimit.store(static_cast<int>(most), std::memory_order_relaxed);
    return simdLevel();
}

QuadBatch::QuadBatch(const Surface& dst, const Clip& clip, const Surface& src, Blend blend, bool smooth)
    : dst_(dst), src_(src), blend_(blend), smooth_(smooth) {
    ok_ = src.valid() && targetClip(dst, clip, clip_);
    if (!ok_) return;
    kernels_ = &kernels();
    // The fast nearest kernels write onto opaque targets with NORMAL or MULTIPLY; they skip what
    // is clear and store what is opaque, knowing it from the source's opacity map.
    fastNearest_ = !smooth && !dst.transparent && (blend == Blend::Normal || blend == Blend::Multiply);
    if (fastNearest_ && src.cache) opacity_ = src.cache->get().opacity(src);
    if (smooth) premul_ = premultipliedOf(src);
}

QuadBatch::~QuadBatch() { flush(); }

void QuadBatch::flush() {
    if (held_ == 1) drawWhole(band_[0]);
    else if (held_ > 1) drawBand();
    held_ = 0;
}

void QuadBatch::draw(double rx, double ry, double rw, double rh, const Affine& m, const ColorXf& color) {
    if (!ok_) return;
    if (!std::isfinite(rx) || !std::isfinite(ry) || !(rw > 0) || !(rh > 0) || !std::isfinite(rw) ||
        !std::isfinite(rh) || !color.finite() || !m.finite())
        return;
    const FixedColor fc = toFixed(color);
    if (fc.mode != CM_FULL && fc.am == 0) return;
    const bool fast = fastNearest_ && fc.mode != CM_FULL;
    SpanConsts sc;
    if (fast) {
        sc.am = fc.am;
        sc.a = scaleAlphaOf(255, fc.am);
        if (sc.a == 0) return;  // every texel's alpha scales to 0
    }
    // Whole-pixel magnification of whole texels, placed on whole pixels: the covered box and every
    // texel follow in integers, exactly as the sampling rule finds them (its centres lie at least
    // 1/128 of a texel from any texel edge, far beyond the rounding of the rule's arithmetic).
    if (fast && m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0 && smallInt(m.a, 64) && smallInt(m.d, 64) &&
        smallInt(m.tx, 1 << 24) && smallInt(m.ty, 1 << 24) && smallInt(rx, 1 << 24) && smallInt(ry, 1 << 24) &&
        smallInt(rw, 1 << 16) && smallInt(rh, 1 << 16) && rx >= 0 && ry >= 0 && rx + rw <= src_.width &&
        ry + rh <= src_.height) {
        const Whole w{static_cast<int>(rx),   static_cast<int>(ry),   static_cast<int>(rw),
                      static_cast<int>(rh),   static_cast<int>(m.a),  static_cast<int>(m.d),
                      static_cast<int>(m.tx), static_cast<int>(m.ty), sc.am};
        if (held_ > 0) {
            // The last held quad's next texels, placed where its last ones end: one quad of both.
            Whole& h = band_[held_ - 1];
            const bool alike = w.rh == h.rh && w.ty == h.ty && w.sx == h.sx && w.sy == h.sy && w.am == h.am;
            if (alike && w.rx == h.rx + h.rw && w.tx == h.tx + h.sx * h.rw && w.ry == h.ry &&
                h.rw + w.rw <= (1 << 16)) {
                h.rw += w.rw;
                return;
            }
            // Any texels, placed where the last held quad ends, forward: one band with the held ones.
            if (alike && w.sx > 0 && w.tx == h.tx + h.sx * h.rw && held_ < kMaxBand && clip_.regionCount == 0) {
                band_[held_++] = w;
                return;
            }
        }
        flush();
        band_[0] = w;
        held_ = 1;
        return;
    }
    flush();
    QuadJob j;
    if (!m.invert(j.inv)) return;
    if (!texBounds(src_, rx, ry, rw, rh, j.tb)) return;
    j.dst = dst_;
    j.src = src_;
    j.clip = &clip_;
    j.rw = rw;
    j.rh = rh;
    j.rx = rx;
    j.ry = ry;
    j.fc = fc;
    j.rows = rowsOf(clip_, m, rw, rh);
    j.premul = premul_ ? premul_->pixels.data() : nullptr;
    j.kernels = kernels_;
    if (j.rows.y0 >= j.rows.y1) return;
    const bool axis = j.inv.b == 0 && j.inv.c == 0;
    if (smooth_) {
        if (axis) dispatch<KSmoothAxis>(blend_, fc.mode, dst_.transparent, j);
        else dispatch<KSmooth>(blend_, fc.mode, dst_.transparent, j);
    } else if (!axis) {
        dispatch<KNearest>(blend_, fc.mode, dst_.transparent, j);
    } else if (fast) {
        drawAxis(j, sc);
    } else {
        dispatch<KAxis>(blend_, fc.mode, dst_.transparent, j);
    }
}

void QuadBatch::drawWhole(const Whole& w) {
    AxisJob a;
    if (wholeJob(w, a)) finishAxis(a);
}

void QuadBatch::drawBand() {
    // The quads lie side by side on the same rows, so the clip cuts their rows alike and only the
    // first and last quads left in it can be cut at the side: the pixels of neighbouring quads then
    // show their texels one after another, in runs of the same length, as one quad's would. Narrow
    // quads (single tiles) go to the band kernel in runs; a wide one (tiles already joined) costs
    // less drawn alone, its rows in one span each.
    constexpr int kNarrow = 128;
    AxisJob jobs[kMaxBand];
    int n = 0;
    for (int i = 0; i < held_; ++i)
        if (wholeJob(band_[i], jobs[n])) ++n;
    for (int i = 0; i < n;) {
        int e = i + 1;
        if (jobs[i].x1 - jobs[i].x0 < kNarrow)
            while (e < n && jobs[e].x1 - jobs[e].x0 < kNarrow && jobs[e].x0 == jobs[e - 1].x1 && jobs[e].phase == 0 &&
                   (jobs[e - 1].phase + jobs[e - 1].x1 - jobs[e - 1].x0) % jobs[e].k == 0)
                ++e;
        if (e - i == 1) {
            finishAxis(jobs[i]);
        } else {
            for (int m = i; m < e; ++m) fillAxis(jobs[m]);
            kernels_->nearestBand(jobs + i, e - i);
        }
        i = e;
    }
}

bool QuadBatch::wholeJob(const Whole& w, AxisJob& a) const {
    const int rx = w.rx, ry = w.ry, rw = w.rw, rh = w.rh, sx = w.sx, sy = w.sy, tx = w.tx, ty = w.ty;
    a.sc.am = w.am;
    a.sc.a = scaleAlphaOf(255, w.am);
    // Columns: texel u of the rectangle covers [tx + sx·u, tx + sx·(u + 1)) (mirrored below tx when
    // sx < 0); rows likewise.
    const int kx = sx < 0 ? -sx : sx, ky = sy < 0 ? -sy : sy;
    const int cx0 = sx > 0 ? tx : tx - kx * rw, cy0 = sy > 0 ? ty : ty - ky * rh;
    a.x0 = std::max(clip_.x0, cx0);
    a.x1 = std::min(clip_.x1, cx0 + kx * rw);
    a.y0 = std::max(clip_.y0, cy0);
    a.y1 = std::min(clip_.y1, cy0 + ky * rh);
    if (a.x0 >= a.x1 || a.y0 >= a.y1) return false;
    a.k = kx;
    a.rev = sx < 0;
    // Pixel x0 lies `off` pixels into the quad from its first-texel side.
    const int off = sx > 0 ? a.x0 - tx : tx - 1 - a.x0;
    a.t = rx + off / kx;
    a.phase = sx > 0 ? off % kx : kx - 1 - off % kx;
    a.map = nullptr;
    a.tmin = rx;
    a.tmax = rx + rw - 1;
    // Row y0 lies `first` rows into the quad from its first-texel side (the bottom when mirrored).
    const int first = sy > 0 ? a.y0 - ty : ty - 1 - a.y0;
    a.rows = nullptr;
    a.ky = ky;
    a.rowT = ry + first / ky;
    a.rowRun = sy > 0 ? first % ky : ky - 1 - first % ky;
    a.rowDir = sy > 0 ? 1 : -1;
    return true;
}

void QuadBatch::drawAxis(const QuadJob& j, const SpanConsts& sc) {
    AxisJob a;
    int* map;
    if (!axisColumns(j, a.x0, a.x1, map)) return;
    a.y0 = j.rows.y0;
    a.y1 = j.rows.y1;
    int* rows = sized(rowMapScratch(), a.y1 - a.y0);
    for (int py = a.y0; py < a.y1; ++py) rows[py - a.y0] = axisRow(j, py);
    a.rows = rows;
    a.rowT = a.rowRun = a.ky = a.rowDir = 0;
    // A map of runs of one or two pixels per texel, forward or mirrored, goes to the span
    // kernels (the usual magnifications under any placement); any other map is followed as it is.
    const int n = a.x1 - a.x0;
    a.map = map;
    a.k = 0;
    a.rev = false;
    a.phase = 0;
    a.t = map[0];
    a.tmin = *std::min_element(map, map + n);
    a.tmax = *std::max_element(map, map + n);
    for (int k = 1; k <= 2 && a.k == 0; ++k)
        for (int dir : {1, -1}) {
            const int phase = k == 2 && n > 1 && map[1] != map[0] ? 1 : 0;
            bool match = true;
            for (int i = 0; i < n && match; ++i) match = map[i] == map[0] + dir * ((i + phase) / k);
            if (match) {
                a.k = k;
                a.rev = dir < 0;
                a.phase = phase;
                break;
            }
        }
    a.sc = sc;
    finishAxis(a);
}

void QuadBatch::finishAxis(AxisJob& a) const {
    fillAxis(a);
    kernels_->nearestAxis(a);
}

void QuadBatch::fillAxis(AxisJob& a) const {
    a.dst = dst_.pixels;
    a.stride = dst_.stride;
    a.turned = &clip_;
    a.src = src_.pixels;
    a.srcStride = src_.stride;
    a.opacity = opacity_.get();
    a.multiply = blend_ == Blend::Multiply;
    a.alpha = a.sc.am != 65536;
}

void Rasterizer::drawQuad(const Surface& dst, const Clip& clip, const Surface& src, double rx, double ry, double rw,
                          double rh, const Affine& m, const ColorXf& color, Blend blend, bool smooth) {
    QuadBatch(dst, clip, src, blend, smooth).draw(rx, ry, rw, rh, m, color);
}

void Rasterizer::fillRect(const Surface& dst, const Clip& clip, double x, double y, double w, double h, const Affine& m,
                          uint32_t argb, const ColorXf& color, Blend blend) {
    Clip box;
    FillJob j;
    if (!targetClip(dst, clip, box)) return;
    if (!std::isfinite(x) || !std::isfinite(y) || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) ||
        !color.finite())
        return;
    if (!m.invert(j.inv)) return;
    uint32_t c = transformedColor(argb, color);
    j.a = c >> 24;
    if (j.a == 0) return;
    j.r = (c >> 16) & 255;
    j.g = (c >> 8) & 255;
    j.b = c & 255;
    j.dst = dst;
    j.clip = &box;
    j.x = x;
    j.y = y;
    j.w = w;
    j.h = h;
    j.kernels = &kernels();
    j.rows = rowsOf(box, m * Affine::translation(x, y), w, h);
    if (j.rows.y0 >= j.rows.y1) return;
    dispatch<KFill>(blend, CM_NONE, dst.transparent, j);
}

}  // namespace platform::render
