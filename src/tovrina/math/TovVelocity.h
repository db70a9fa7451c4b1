#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "runtime/Numbers.h"
#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina {
class TovObject;
class TovSprite;
}  // namespace tovrina

namespace tovrina::math {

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

    static std::shared_ptr<TovPoint> velocityFromFacing(const TovSprite& object, double speed);

    // Sets the velocity toward dest; with maxTime > 0 (milliseconds) the speed is chosen so that the
    // source arrives in that time.
    static void moveTowardsObject(TovSprite& source, const TovSprite& dest, double speed = 60, int32_t maxTime = 0);
    static void accelerateTowardsObject(TovSprite& source, const TovSprite& dest, double acceleration, double maxSpeed);
    // The target is handed back when weak, once read.
    static void moveTowardsPoint(TovSprite& source, TovPoint& target, double speed = 60, int32_t maxTime = 0);
    static void accelerateTowardsPoint(TovSprite& source, TovPoint& target, double acceleration, double maxSpeed);
    template <class G = TovG>
    static void moveTowardsMouse(TovSprite& source, double speed = 60, int32_t maxTime = 0) {
        double angle = TovAngle::angleBetweenMouse<G>(asObject(source));
        if (maxTime > 0) speed = speedFor(TovMath::distanceToMouse<G>(source), maxTime);
        setVelocity(source, angle, speed);
    }
    template <class G = TovG>
    static void accelerateTowardsMouse(TovSprite& source, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, TovAngle::angleBetweenMouse<G>(asObject(source)), acceleration, maxSpeed, true);
    }
    static void accelerateFromAngle(TovSprite& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true);

private:
    static double speedFor(int32_t distance, int32_t maxTime) {
        return runtime::toInt32(distance / (maxTime / 1000.0));
    }
    static void setVelocity(TovSprite& source, double angle, double speed);
    static TovObject* asObject(TovSprite& sprite);
};

}  // namespace tovrina::math
