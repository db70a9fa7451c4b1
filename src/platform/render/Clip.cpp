/*
 * Narrows a clip by storing the inverse map of a rectangle's space.
 */
#include "platform/render/Clip.h"

namespace platform::render {

void Clip::addRegion(const Affine& toTarget, double w, double h) {
    Affine inv;
    // Negated comparisons such as !(w > 0) refuse NaN too.
    if (regionCount >= kMaxRegions || !toTarget.invert(inv) || !(w > 0) || !(h > 0)) {
        x1 = x0;  // nothing can be shown
        return;
    }
    Region& r = regions[regionCount++];
    r.inverse = inv;
    r.x0 = 0;
    r.y0 = 0;
    r.x1 = w;
    r.y1 = h;
}

}  // namespace platform::render
