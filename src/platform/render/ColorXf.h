#pragma once

#include <cmath>

namespace platform::render {

// A colour transform as the rasteriser applies it to straight channels:
// c' = clamp(c · mul + off, 0, 255), offsets in 0..255 units, for R, G, B, A.
struct ColorXf {
    double rm = 1, gm = 1, bm = 1, am = 1;
    double ro = 0, go = 0, bo = 0, ao = 0;

    // Parent-to-child concatenation: multipliers multiply; this (outer) applies after `in`.
    ColorXf operator*(const ColorXf& in) const {
        return {rm * in.rm,      gm * in.gm,      bm * in.bm,      am * in.am,
                in.ro * rm + ro, in.go * gm + go, in.bo * bm + bo, in.ao * am + ao};
    }
    bool hasOffsets() const { return ro != 0 || go != 0 || bo != 0 || ao != 0; }
    bool rgbIdentity() const { return rm == 1 && gm == 1 && bm == 1 && !hasOffsets(); }
    bool finite() const {
        return std::isfinite(rm) && std::isfinite(gm) && std::isfinite(bm) && std::isfinite(am) && std::isfinite(ro) &&
               std::isfinite(go) && std::isfinite(bo) && std::isfinite(ao);
    }
};

}  // namespace platform::render
