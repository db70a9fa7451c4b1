#pragma once

#include <cstdint>
#include <memory>

namespace tovrina::math {

class TovPoint;

// Static angle functions. Radians unless a name or flag says degrees; 0 along +x, positive toward +y.
class TovAngle {
public:
    static double get_TO_DEG();
    static double get_TO_RAD();

    // Into [-180, 180] by steps of 360 (both ends returned unchanged). NaN stays NaN; an infinity,
    // which no number of steps brings into range, gives 0.
    static double wrapAngle(double angle);
    static double asDegrees(double radians);
    static double asRadians(double degrees);
    static double angleFromFacing(int32_t facing, bool asDegrees = false);
    // A pooled point (owned by the caller) when none is given.
    static std::shared_ptr<TovPoint> getCartesianCoords(double radius, double angle,
                                                        std::shared_ptr<TovPoint> point = nullptr);
    static std::shared_ptr<TovPoint> getPolarCoords(double x, double y, std::shared_ptr<TovPoint> point = nullptr);
};

}  // namespace tovrina::math
