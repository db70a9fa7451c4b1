#include "tovrina/math/TovMatrix.h"

namespace tovrina::math {

TovMatrix& TovMatrix::rotateWithTrig(double cos, double sin) {
    double a1 = a * cos - b * sin;
    double b1 = a * sin + b * cos;
    double c1 = c * cos - d * sin;
    double d1 = c * sin + d * cos;
    double tx1 = tx * cos - ty * sin;
    double ty1 = tx * sin + ty * cos;
    setTo(a1, b1, c1, d1, tx1, ty1);
    return *this;
}

TovMatrix& TovMatrix::rotateByPositive90() {
    setTo(-b, a, -d, c, -ty, tx);
    return *this;
}

TovMatrix& TovMatrix::rotateByNegative90() {
    setTo(b, -a, d, -c, ty, -tx);
    return *this;
}

TovMatrix& TovMatrix::rotateBy180() {
    setTo(-a, -b, -c, -d, -tx, -ty);
    return *this;
}

}  // namespace tovrina::math
