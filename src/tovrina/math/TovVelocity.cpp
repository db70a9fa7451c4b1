/*
 * Advances a velocity by one time step and aims sprites at other sprites, points or angles. The
 * aiming functions find an angle in radians and pass it to setVelocity for constant motion or to
 * accelerateFromAngle for a gradual start. They set the sprite's values once per call, so a moving
 * target is not followed unless they are called again.
 */
#include "tovrina/math/TovVelocity.h"

#include <cmath>
#include <numbers>

#include "tovrina/TovSprite.h"
#include "tovrina/math/TovAngle.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina::math {

double TovVelocity::computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        double d = drag * elapsed;
        // Tests whether drag would pass zero. With d = 1.6, a velocity of 10 becomes 8.4, while a
        // velocity of 1 fails both tests and stops at exactly 0 instead of swinging back and
        // forth.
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

std::shared_ptr<TovPoint> TovVelocity::velocityFromFacing(const TovSprite& object, double speed) {
    return velocityFromFacingValue(object.facing, speed);
}

void TovVelocity::moveTowardsObject(TovSprite& source, const TovSprite& dest, double speed, int32_t maxTime) {
    double angle = TovAngle::angleBetween(source, dest);
    // Replaces the speed passed in: a distance of 300 in 2000 ms gives 150. speedFor returns a
    // whole number, so the arrival time is approximate.
    if (maxTime > 0) speed = speedFor(TovMath::distanceBetween(source, dest), maxTime);
    setVelocity(source, angle, speed);
}

void TovVelocity::accelerateTowardsObject(TovSprite& source, const TovSprite& dest, double acceleration,
                                          double maxSpeed) {
    accelerateFromAngle(source, TovAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
}

void TovVelocity::moveTowardsPoint(TovSprite& source, TovPoint& target, double speed, int32_t maxTime) {
    // Both differences are taken before putWeak, after which target must not be read.
    double dx = target.get_x() - detail::refX(source);
    double dy = target.get_y() - detail::refY(source);
    target.putWeak();
    double angle = std::atan2(dy, dx);
    if (maxTime > 0) speed = speedFor(runtime::toInt32(std::sqrt(dx * dx + dy * dy)), maxTime);
    setVelocity(source, angle, speed);
}

void TovVelocity::accelerateTowardsPoint(TovSprite& source, TovPoint& target, double acceleration, double maxSpeed) {
    accelerateFromAngle(source, TovAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
}

void TovVelocity::accelerateFromAngle(TovSprite& source, double radians, double acceleration, double maxSpeed,
                                      bool resetVelocity) {
    double sn = std::sin(radians);
    double cs = std::cos(radians);
    // Drops earlier motion, so that sideways speed does not bend the path.
    if (resetVelocity) source.velocity->set(0, 0);
    source.acceleration->set(cs * acceleration, sn * acceleration);
    // The limit is split between the axes to keep the direction at full speed: 60 degrees with
    // maxSpeed 100 gives about 50 and 86.6. fabs is needed because the limits are magnitudes,
    // while the cosine and sine may be negative.
    source.maxVelocity->set(std::fabs(cs * maxSpeed), std::fabs(sn * maxSpeed));
}

void TovVelocity::setVelocity(TovSprite& source, double angle, double speed) {
    source.velocity->set_x(std::cos(angle) * speed);
    source.velocity->set_y(std::sin(angle) * speed);
}

// The conversion needs the full definition of TovSprite, which the header only forward-declares
// for its mouse templates.
TovObject* TovVelocity::asObject(TovSprite& sprite) { return &sprite; }

}  // namespace tovrina::math
