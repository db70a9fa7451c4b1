#pragma once

#include "platform/render/Affine.h"

namespace platform::render {

// Where drawing may land: an integer pixel box of the target, narrowed by up to kMaxRegions
// rectangles given in some other space. A pixel passes a region when its centre, mapped through
// `inverse`, lies in [x0, x1) × [y0, y1) (how scrollRect clips, even under rotation).
struct Clip {
    static constexpr int kMaxRegions = 6;
    struct Region {
        Affine inverse;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Region regions[kMaxRegions];
    int regionCount = 0;

    static Clip box(int x0, int y0, int x1, int y1) {
        Clip c;
        c.x0 = x0;
        c.y0 = y0;
        c.x1 = x1;
        c.y1 = y1;
        return c;
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void intersectBox(int ax0, int ay0, int ax1, int ay1) {
        if (ax0 > x0) x0 = ax0;
        if (ay0 > y0) y0 = ay0;
        if (ax1 < x1) x1 = ax1;
        if (ay1 < y1) y1 = ay1;
    }
    // Adds the rectangle [0,w) × [0,h) of the space that `toTarget` maps onto the target.
    // A degenerate map or a full region list empties the clip rather than drawing unclipped.
    void addRegion(const Affine& toTarget, double w, double h);
};

}  // namespace platform::render
