#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "runtime/Numbers.h"
#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"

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

    // The sprite-taking functions are templates over the sprite (a reference or pointer-like holder
    // with x, y, origin, facing, velocity, acceleration and maxVelocity).
    template <class S>
    static std::shared_ptr<TovPoint> velocityFromFacing(const S& object, double speed) {
        return velocityFromFacingValue(detail::deref(object).facing, speed);
    }

    // Sets the velocity toward dest; with maxTime > 0 (milliseconds) the speed is chosen so that the
    // source arrives in that time.
    template <class S, class D>
    static void moveTowardsObject(const S& source, const D& dest, double speed = 60, int32_t maxTime = 0) {
        double angle = TovAngle::angleBetween(source, dest);
        if (maxTime > 0) speed = speedFor(TovMath::distanceBetween(source, dest), maxTime);
        setVelocity(source, angle, speed);
    }
    template <class S, class D>
    static void accelerateTowardsObject(const S& source, const D& dest, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, TovAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
    }
    // The target is handed back when weak, once read.
    template <class S>
    static void moveTowardsPoint(const S& source, TovPoint& target, double speed = 60, int32_t maxTime = 0) {
        double tx = target.get_x();
        double ty = target.get_y();
        double dx = tx - detail::refX(source);
        double dy = ty - detail::refY(source);
        target.putWeak();
        double angle = std::atan2(dy, dx);
        if (maxTime > 0) speed = speedFor(runtime::toInt32(std::sqrt(dx * dx + dy * dy)), maxTime);
        setVelocity(source, angle, speed);
    }
    template <class S>
    static void accelerateTowardsPoint(const S& source, TovPoint& target, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, TovAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
    }
    template <class G = TovG, class S>
    static void moveTowardsMouse(const S& source, double speed = 60, int32_t maxTime = 0) {
        double angle = TovAngle::angleBetweenMouse<G>(source);
        if (maxTime > 0) speed = speedFor(TovMath::distanceToMouse<G>(source), maxTime);
        setVelocity(source, angle, speed);
    }
    template <class G = TovG, class S>
    static void accelerateTowardsMouse(const S& source, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, TovAngle::angleBetweenMouse<G>(source), acceleration, maxSpeed, true);
    }
    template <class S>
    static void accelerateFromAngle(const S& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true) {
        const auto& s = detail::deref(source);
        double sn = std::sin(radians);
        double cs = std::cos(radians);
        if (resetVelocity) detail::deref(s.velocity).set(0, 0);
        detail::deref(s.acceleration).set(cs * acceleration, sn * acceleration);
        detail::deref(s.maxVelocity).set(std::fabs(cs * maxSpeed), std::fabs(sn * maxSpeed));
    }

private:
    static double speedFor(int32_t distance, int32_t maxTime) {
        return runtime::toInt32(distance / (maxTime / 1000.0));
    }
    template <class S>
    static void setVelocity(const S& source, double angle, double speed) {
        auto& velocity = detail::deref(detail::deref(source).velocity);
        velocity.set_x(std::cos(angle) * speed);
        velocity.set_y(std::sin(angle) * speed);
    }
};

}  // namespace tovrina::math
