#pragma once

#include <cstdint>
#include <memory>

namespace tovrina::math {

class TovPoint;

// Static motion functions: the per-step velocity update and velocities from angles and facings.
class TovVelocity {
public:
    // One step of velocity: acceleration (drag ignored), else drag toward rest without crossing zero;
    // then limited to ±max (0 means no limit).
    static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed);
    // A pooled point (owned by the caller): (cos, sin) of the angle in degrees times speed.
    static std::shared_ptr<TovPoint> velocityFromAngle(double angle, double speed);
    // As velocityFromAngle, with the angle of the facing flags (TovAngle::angleFromFacing).
    static std::shared_ptr<TovPoint> velocityFromFacingValue(int32_t facing, double speed);
};

}  // namespace tovrina::math
