#pragma once

// Coverage: which pixels of a row a primitive or a clip region takes, by the pixel-centre rule
// evaluated exactly as the samplers evaluate it, so that coverage and sampling never disagree.

#include "platform/render/Affine.h"
#include "platform/render/Clip.h"
#include "platform/render/Surface.h"

namespace platform::render::raster {

// Narrows [lo, hi) to the integers p with lim0 <= f0 + k·p < lim1.
void narrow(double f0, double k, double lim0, double lim1, int& lo, int& hi);

// Narrows [lo, hi) of the row whose centre is at yc to the pixels inside every clip region.
inline void clipRegions(const Clip& clip, double yc, int& lo, int& hi) {
    for (int i = 0; i < clip.regionCount && lo < hi; ++i) {
        const Clip::Region& r = clip.regions[i];
        const Affine& v = r.inverse;
        narrow(v.a * 0.5 + v.c * yc + v.tx, v.a, r.x0, r.x1, lo, hi);
        narrow(v.b * 0.5 + v.d * yc + v.ty, v.b, r.y0, r.y1, lo, hi);
    }
}

// The clip of a primitive on `dst`: the box narrowed to the target, and every region that is not
// turned (its pixels form a box of their own) folded into the box, so that only turned regions are
// left to test row by row. False when nothing can be drawn.
bool targetClip(const Surface& dst, const Clip& in, Clip& out);

struct RowRange {
    int y0, y1;
};

// Rows that the transformed box (0,0)-(w,h) under m may touch, within the clip.
RowRange rowsOf(const Clip& clip, const Affine& m, double w, double h);

// Source texel bounds (inclusive) of a rectangle clamped to the sheet, and its integer origin.
struct TexBounds {
    int x0, y0, x1, y1;
    int rx, ry;
};
bool texBounds(const Surface& src, double rx, double ry, double rw, double rh, TexBounds& t);

}  // namespace platform::render::raster
