// Vector paths: even-odd fills and round-ended strokes, covered over 4 × 4 samples per pixel.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Rasterizer.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSpans.h"

namespace platform::render {

using namespace raster;

namespace {

struct PathPoint {
    double x, y;
};

// Scratch for the mapped points and one row of sample masks; grows once, one set per thread.
std::vector<PathPoint>& pathScratch() {
    thread_local std::vector<PathPoint> pts;
    return pts;
}
std::vector<uint16_t>& maskScratch(int which) {
    thread_local std::vector<uint16_t> masks[2];
    return masks[which];
}

// Sample k of a pixel (0..15) lies at (x + (k % 4 + 0.5) / 4, y + (k / 4 + 0.5) / 4).
constexpr double sampleOffset(int i) { return (i + 0.5) / 4; }

// Squared distance from (px, py) to the segment a-b.
inline double segmentDistance2(double px, double py, const PathPoint& a, const PathPoint& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

}  // namespace

void Rasterizer::drawPath(const Surface& dst, const Clip& clip, const double* points, const int* subpaths,
                          int subpathCount, const Affine& m, const PathStyle& style, const ColorXf& color,
                          Blend blend) {
    Clip box;
    if (!points || !subpaths || subpathCount <= 0 || !targetClip(dst, clip, box) || !color.finite()) return;
    uint32_t fillColor = style.fill ? transformedColor(style.fillArgb, color) : 0;
    uint32_t lineColor = style.line ? transformedColor(style.lineArgb, color) : 0;
    if ((fillColor >> 24) == 0 && (lineColor >> 24) == 0) return;
    // Stroke half-width in target pixels: the thickness scaled by the matrix's mean scale.
    double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    double half = style.thickness > 0 ? style.thickness * scale / 2 : 0.5;
    if (!std::isfinite(half) || !std::isfinite(scale)) return;
    if (half < 0.5) half = 0.5;

    std::vector<PathPoint>& pts = pathScratch();
    pts.clear();
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    int total = 0;
    for (int s = 0; s < subpathCount; ++s) total += std::max(0, subpaths[2 * s]);
    for (int i = 0; i < total; ++i) {
        double x = points[2 * i], y = points[2 * i + 1];
        PathPoint p{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        pts.push_back(p);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (pts.empty()) return;
    double grow = (lineColor >> 24) ? half + 1 : 1;
    int x0 = std::max(box.x0, static_cast<int>(std::floor(minX - grow)));
    int x1 = std::min(box.x1, static_cast<int>(std::ceil(maxX + grow)));
    int y0 = std::max(box.y0, static_cast<int>(std::floor(minY - grow)));
    int y1 = std::min(box.y1, static_cast<int>(std::ceil(maxY + grow)));
    if (x0 >= x1 || y0 >= y1) return;
    const int w = x1 - x0;
    std::vector<uint16_t>& fillMask = maskScratch(0);
    std::vector<uint16_t>& lineMask = maskScratch(1);
    if (fillMask.size() < static_cast<size_t>(w)) fillMask.resize(static_cast<size_t>(w));
    if (lineMask.size() < static_cast<size_t>(w)) lineMask.resize(static_cast<size_t>(w));
    thread_local std::vector<double> crossings;
    thread_local std::vector<std::pair<PathPoint, PathPoint>> active;

    // Calls f(a, b) for every edge of the path: every subpath closed for the fill, only closed
    // ones for the stroke.
    auto forEdges = [&](bool closeAll, auto f) {
        int start = 0;
        for (int s = 0; s < subpathCount; ++s) {
            int n = std::max(0, subpaths[2 * s]);
            bool closed = closeAll || subpaths[2 * s + 1] != 0;
            for (int i = 0; i + 1 < n; ++i) f(pts[start + i], pts[start + i + 1]);
            if (n == 1 && !closeAll) f(pts[start], pts[start]);  // a lone point strokes as a dot
            if (closed && n > 2) f(pts[start + n - 1], pts[start]);
            start += n;
        }
    };

    const double half2 = half * half;
    for (int py = y0; py < y1; ++py) {
        int lo = x0, hi = x1;
        if (box.regionCount) clipRegions(box, py + 0.5, lo, hi);
        if (lo >= hi) continue;
        std::fill(fillMask.begin(), fillMask.begin() + w, 0);
        std::fill(lineMask.begin(), lineMask.begin() + w, 0);
        bool anyFill = false, anyLine = false;
        if (fillColor >> 24) {
            // The edges that reach into this pixel row, found once for its four sample rows.
            active.clear();
            forEdges(true, [&](const PathPoint& a, const PathPoint& b) {
                if (std::max(a.y, b.y) >= py && std::min(a.y, b.y) <= py + 1) active.push_back({a, b});
            });
            for (int sy = 0; sy < 4; ++sy) {
                double yc = py + sampleOffset(sy);
                crossings.clear();
                for (const auto& [a, b] : active)
                    if ((a.y <= yc) != (b.y <= yc)) crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
                std::sort(crossings.begin(), crossings.end());
                for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    // Sample column i (at (i + 0.5) / 4) is inside when xa <= it < xb.
                    long s0 = static_cast<long>(std::ceil(crossings[k] * 4 - 0.5));
                    long s1 = static_cast<long>(std::ceil(crossings[k + 1] * 4 - 0.5));
                    s0 = std::max<long>(s0, static_cast<long>(lo) * 4);
                    s1 = std::min<long>(s1, static_cast<long>(hi) * 4);
                    if (s0 >= s1) continue;
                    anyFill = true;
                    // Sample columns s0 .. s1 - 1 (never negative: the box lies on the target): the
                    // pixels between the two ends take all four samples of this sample row at once.
                    for (long i = s0; i < s1;) {
                        long px = i >> 2, first = i & 3, last = std::min<long>(4, s1 - (px << 2));
                        uint32_t bits = ((1u << last) - 1) & ~((1u << first) - 1);
                        fillMask[px - x0] |= static_cast<uint16_t>(bits << (sy * 4));
                        i = (px + 1) << 2;
                    }
                }
            }
        }
        if (lineColor >> 24) {
            forEdges(false, [&](const PathPoint& a, const PathPoint& b) {
                if (std::min(a.y, b.y) - half > py + 1 || std::max(a.y, b.y) + half < py) return;
                int ex0 = std::max(lo, static_cast<int>(std::floor(std::min(a.x, b.x) - half)));
                int ex1 = std::min(hi, static_cast<int>(std::ceil(std::max(a.x, b.x) + half)) + 1);
                for (int px = ex0; px < ex1; ++px) {
                    uint16_t bits = lineMask[px - x0];
                    for (int k = 0; k < 16; ++k) {
                        if (bits & (1u << k)) continue;
                        if (segmentDistance2(px + sampleOffset(k % 4), py + sampleOffset(k / 4), a, b) <= half2)
                            bits = static_cast<uint16_t>(bits | (1u << k));
                    }
                    lineMask[px - x0] = bits;
                    anyLine = anyLine || bits;
                }
            });
        }
        if (!anyFill && !anyLine) continue;
        uint32_t* drow = dst.pixels + static_cast<size_t>(py) * dst.stride;
        auto paint = [&](const std::vector<uint16_t>& mask, uint32_t c) {
            uint32_t a = c >> 24;
            for (int px = lo; px < hi; ++px) {
                int n = __builtin_popcount(mask[px - x0]);
                if (n == 0) continue;
                uint32_t ca = (a * static_cast<uint32_t>(n) + 8) / 16;
                if (ca == 255 && blend == Blend::Normal) drow[px] = c;  // what source-over gives at full alpha
                else if (ca) blendPixel(drow + px, (ca << 24) | (c & 0xFFFFFF), blend, dst.transparent);
            }
        };
        if (anyFill) paint(fillMask, fillColor);
        if (anyLine) paint(lineMask, lineColor);
    }
}

}  // namespace platform::render
