#pragma once

#include <cmath>

namespace platform::render {

// 2-D affine map (x, y) -> (a·x + c·y + tx, b·x + d·y + ty); the rasteriser's own plain form.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // this ∘ inner: inner applied first, then this.
    Affine operator*(const Affine& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }
    bool finite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
               std::isfinite(ty);
    }
    // False (and the value untouched) for a degenerate or non-finite matrix.
    bool invert(Affine& out) const {
        double det = a * d - b * c;
        if (!(det != 0) || !std::isfinite(det) || !finite()) return false;
        Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        if (!r.finite()) return false;
        out = r;
        return true;
    }
    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

}  // namespace platform::render
