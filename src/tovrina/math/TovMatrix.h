#pragma once

#include "platform/geom/Matrix.h"

namespace tovrina::math {

// The platform matrix with the rotation shortcuts sprites and frames use. Every entry is read before
// any is written; each operation returns the matrix.
class TovMatrix : public platform::geom::Matrix {
public:
    explicit TovMatrix(double a_ = 1, double b_ = 0, double c_ = 0, double d_ = 1, double tx_ = 0, double ty_ = 0)
        : Matrix(a_, b_, c_, d_, tx_, ty_) {}

    // Rotation by the angle whose cosine and sine are given (cosine first).
    TovMatrix& rotateWithTrig(double cos, double sin);
    TovMatrix& rotateByPositive90();
    TovMatrix& rotateByNegative90();
    TovMatrix& rotateBy180();
};

}  // namespace tovrina::math
