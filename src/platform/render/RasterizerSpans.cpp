#include "platform/render/RasterizerSpans.h"

#include <algorithm>
#include <cmath>

namespace platform::render::raster {

namespace {

// [lo, hi) narrowed to where ok(p) holds, given that ok holds on one interval and that the
// estimate [plo, phi) (from solving the bounds in real numbers) lies near it; the estimate's
// rounding is corrected against ok itself.
template <class Ok>
void correctRange(double plo, double phi, int& lo, int& hi, Ok ok) {
    int nlo = plo <= lo ? lo : (plo >= hi ? hi : static_cast<int>(plo));
    int nhi = phi >= hi ? hi : (phi <= lo ? lo : static_cast<int>(phi));
    if (nhi < nlo) nhi = nlo;
    while (nlo < nhi && !ok(nlo)) ++nlo;
    while (nhi > nlo && !ok(nhi - 1)) --nhi;
    if (nlo < nhi) {
        while (nlo > lo && ok(nlo - 1)) --nlo;
        while (nhi < hi && ok(nhi)) ++nhi;
    } else {
        // The estimate may have missed a span of one or two pixels near its ends.
        int probe[2] = {nlo - 1, nlo};
        bool found = false;
        for (int p : probe)
            if (p >= lo && p < hi && ok(p)) {
                nlo = p;
                nhi = p + 1;
                found = true;
                break;
            }
        if (!found) {
            lo = hi;
            return;
        }
        while (nlo > lo && ok(nlo - 1)) --nlo;
        while (nhi < hi && ok(nhi)) ++nhi;
    }
    lo = nlo;
    hi = nhi;
}

// The estimate of { p : lim0 <= f0 + k·p < lim1 } for k != 0.
void estimate(double f0, double k, double lim0, double lim1, double& plo, double& phi) {
    double pa = (lim0 - f0) / k, pb = (lim1 - f0) / k;
    if (k > 0) {
        plo = std::ceil(pa);
        phi = std::ceil(pb);
    } else {
        plo = std::floor(pb) + 1;
        phi = std::floor(pa) + 1;
    }
}

}  // namespace

void narrow(double f0, double k, double lim0, double lim1, int& lo, int& hi) {
    if (lo >= hi) return;
    auto ok = [&](int p) {
        double f = f0 + k * p;
        return f >= lim0 && f < lim1;
    };
    if (k == 0) {
        if (!ok(lo)) hi = lo;
        return;
    }
    double plo, phi;
    estimate(f0, k, lim0, lim1, plo, phi);
    correctRange(plo, phi, lo, hi, ok);
}

bool targetClip(const Surface& dst, const Clip& in, Clip& out) {
    if (!dst.valid()) return false;
    out.x0 = in.x0;
    out.y0 = in.y0;
    out.x1 = in.x1;
    out.y1 = in.y1;
    out.regionCount = 0;
    out.intersectBox(0, 0, dst.width, dst.height);
    for (int i = 0; i < in.regionCount && !out.empty(); ++i) {
        const Clip::Region& r = in.regions[i];
        const Affine& v = r.inverse;
        if (v.b != 0 || v.c != 0) {
            out.regions[out.regionCount++] = r;
            continue;
        }
        // Not turned: whether a pixel passes depends on its column alone (clipRegions' column test,
        // whatever the row) and on its row alone (its row test), so the region is a box.
        int lo = out.x0, hi = out.x1;
        narrow(v.a * 0.5 + v.c * (out.y0 + 0.5) + v.tx, v.a, r.x0, r.x1, lo, hi);
        int top = out.y0, bottom = out.y1;
        if (lo < hi) {
            auto ok = [&](int py) {
                double f = v.b * 0.5 + v.d * (py + 0.5) + v.ty;
                return f >= r.y0 && f < r.y1;
            };
            double plo, phi;
            estimate(v.b * 0.5 + v.d * 0.5 + v.ty, v.d, r.y0, r.y1, plo, phi);
            correctRange(plo, phi, top, bottom, ok);
        }
        if (lo >= hi || top >= bottom) out.x1 = out.x0;
        else out.intersectBox(lo, top, hi, bottom);
    }
    return !out.empty();
}

RowRange rowsOf(const Clip& clip, const Affine& m, double w, double h) {
    double xs[4] = {m.tx, m.a * w + m.tx, m.c * h + m.tx, m.a * w + m.c * h + m.tx};
    double ys[4] = {m.ty, m.b * w + m.ty, m.d * h + m.ty, m.b * w + m.d * h + m.ty};
    double minx = std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]));
    double maxx = std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]));
    double miny = std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]));
    double maxy = std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]));
    RowRange r{clip.y0, clip.y1};
    double fy0 = std::floor(miny) - 1, fy1 = std::ceil(maxy) + 1;
    if (fy0 > r.y0) r.y0 = fy0 >= r.y1 ? r.y1 : static_cast<int>(fy0);
    if (fy1 < r.y1) r.y1 = fy1 <= r.y0 ? r.y0 : static_cast<int>(fy1);
    if (maxx < clip.x0 - 1 || minx > clip.x1 + 1) r.y1 = r.y0;
    return r;
}

bool texBounds(const Surface& src, double rx, double ry, double rw, double rh, TexBounds& t) {
    double fx0 = std::floor(rx), fy0 = std::floor(ry);
    double fx1 = std::ceil(rx + rw) - 1, fy1 = std::ceil(ry + rh) - 1;
    if (fx1 < 0 || fy1 < 0 || fx0 >= src.width || fy0 >= src.height) return false;
    t.x0 = fx0 < 0 ? 0 : static_cast<int>(fx0);
    t.y0 = fy0 < 0 ? 0 : static_cast<int>(fy0);
    t.x1 = fx1 >= src.width ? src.width - 1 : static_cast<int>(fx1);
    t.y1 = fy1 >= src.height ? src.height - 1 : static_cast<int>(fy1);
    // The rectangle's origin as an integer (bounded: it lies within a pixel of the sheet here).
    t.rx = static_cast<int>(std::max(-1.0, fx0));
    t.ry = static_cast<int>(std::max(-1.0, fy0));
    return t.x0 <= t.x1 && t.y0 <= t.y1;
}

}  // namespace platform::render::raster
