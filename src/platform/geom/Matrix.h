#pragma once

#include "platform/geom/Point.h"

namespace platform::geom {

// An affine matrix (a, b, c, d, tx, ty) mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
// Each operation applies its step after the transformation already held. A value type; the
// engine's TovMatrix derives from it, so the operations stay non-virtual.
class Matrix {
public:
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    Matrix& identity();
    Matrix& setTo(double a_, double b_, double c_, double d_, double tx_, double ty_);
    Matrix& copyFrom(const Matrix& m);
    Matrix clone() const { return Matrix(a, b, c, d, tx, ty); }
    bool equals(const Matrix& m) const;

    Matrix& translate(double dx, double dy);
    Matrix& scale(double sx, double sy);
    // Rotation by radians; positive angles turn +x toward +y.
    Matrix& rotate(double angle);
    // this := this followed by m.
    Matrix& concat(const Matrix& m);
    // Inverse; a singular matrix (determinant 0 or not finite) collapses to a = b = c = d = 0 with the
    // translation negated, so the result never holds NaN from a division by zero.
    Matrix& invert();

    Point transformPoint(const Point& p) const;
    Point deltaTransformPoint(const Point& p) const;

protected:
    // Rotation by the angle whose cosine and sine are given; every entry is read before any is written.
    Matrix& rotateByTrig(double cs, double sn);
};

}  // namespace platform::geom
