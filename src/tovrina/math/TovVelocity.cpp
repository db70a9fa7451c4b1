#include "tovrina/math/TovVelocity.h"

#include <cmath>
#include <numbers>

#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina::math {

double TovVelocity::computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        double d = drag * elapsed;
        if (velocity - d > 0) {
            velocity -= d;
        } else if (velocity + d < 0) {
            velocity += d;
        } else {
            return 0;
        }
    }
    if (velocity != 0 && max != 0) {
        if (velocity > max) return max;
        if (velocity < -max) return -max;
    }
    return velocity;
}

std::shared_ptr<TovPoint> TovVelocity::velocityFromAngle(double angle, double speed) {
    double r = angle * (std::numbers::pi / 180);
    return TovPoint::get(std::cos(r) * speed, std::sin(r) * speed);
}

std::shared_ptr<TovPoint> TovVelocity::velocityFromFacingValue(int32_t facing, double speed) {
    double r = TovAngle::angleFromFacing(facing, true) * (std::numbers::pi / 180);
    return TovPoint::get(std::cos(r) * speed, std::sin(r) * speed);
}

}  // namespace tovrina::math
