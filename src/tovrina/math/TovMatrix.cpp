/*
 * Turns the matrix, translation included; the quarter and half turns only swap and negate entries,
 * so they add no sine or cosine rounding.
 */
#include "tovrina/math/TovMatrix.h"

namespace tovrina::math {

TovMatrix& TovMatrix::rotateWithTrig(double cos, double sin) {
    rotateByTrig(cos, sin);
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
