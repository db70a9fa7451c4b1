/*
 * Affine matrix arithmetic done in place, where the mutating methods return the matrix so that
 * calls chain. Steps that mix old entries go through setTo, whose by-value parameters are all
 * computed before the first field is written, so the methods need no temporary copy.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform::geom {

Matrix& Matrix::identity() { return setTo(1, 0, 0, 1, 0, 0); }

Matrix& Matrix::setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
    a = a_;
    b = b_;
    c = c_;
    d = d_;
    tx = tx_;
    ty = ty_;
    return *this;
}

Matrix& Matrix::copyFrom(const Matrix& m) { return setTo(m.a, m.b, m.c, m.d, m.tx, m.ty); }

bool Matrix::equals(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

Matrix& Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
    return *this;
}

Matrix& Matrix::scale(double sx, double sy) {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
    return *this;
}

Matrix& Matrix::rotate(double angle) { return rotateByTrig(std::cos(angle), std::sin(angle)); }

Matrix& Matrix::rotateByTrig(double cs, double sn) {
    return setTo(a * cs - b * sn, a * sn + b * cs, c * cs - d * sn, c * sn + d * cs, tx * cs - ty * sn,
                 tx * sn + ty * cs);
}

// Passing this matrix as m also works, since the products are complete before setTo stores them.
Matrix& Matrix::concat(const Matrix& m) {
    return setTo(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx,
                 tx * m.b + ty * m.d + m.ty);
}

// For a = 2, d = 4, tx = 6, ty = 8 and b = c = 0 the determinant is 8, giving a = 0.5, d = 0.25,
// tx = -3, ty = -2.
Matrix& Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return setTo(0, 0, 0, 0, -tx, -ty);
    double na = d / det;
    double nb = -b / det;
    double nc = -c / det;
    double nd = a / det;
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    return setTo(na, nb, nc, nd, ntx, nty);
}

Point Matrix::transformPoint(const Point& p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }

// Leaves out tx and ty, so it suits differences between points.
Point Matrix::deltaTransformPoint(const Point& p) const { return Point(a * p.x + c * p.y, b * p.x + d * p.y); }

}  // namespace platform::geom
