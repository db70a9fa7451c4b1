/*
 * Converts, wraps and measures angles with stateless functions built on atan2 and the
 * degree-radian factor. Functions returning a point write into the caller's, or take one from the
 * pool when given null.
 */
#include "tovrina/math/TovAngle.h"

#include <cmath>
#include <numbers>

#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina::math {

double TovAngle::get_TO_DEG() { return 180 / std::numbers::pi; }

double TovAngle::get_TO_RAD() { return std::numbers::pi / 180; }

double TovAngle::wrapAngle(double angle) {
    // Checked first because fmod of an infinity is NaN. A NaN input passes every comparison below
    // as false and is returned.
    if (std::isinf(angle)) return 0;
    // Removing whole turns first is exact (fmod is exact), so the result equals that of the stepwise
    // loop while the loop count stays bounded for huge angles.
    if (std::fabs(angle) > 360) angle = std::fmod(angle, 360);
    while (angle > 180) angle -= 360;
    while (angle < -180) angle += 360;
    // For example, 725 becomes 5 by fmod, 540 becomes 180 and stays, and -190 becomes 170 by one
    // step.
    return angle;
}

double TovAngle::asDegrees(double radians) { return radians * (180 / std::numbers::pi); }

double TovAngle::asRadians(double degrees) { return degrees * (std::numbers::pi / 180); }

double TovAngle::angleFromFacing(int32_t facing, bool asDegrees) {
    double degrees = 0;
    // Diagonals are the bitwise OR of two single directions: 0x101 joins 0x100 (-90) and 0x1 (180)
    // into -135. Other combinations give 0, the same as 0x10.
    switch (facing) {
        case 0x1: degrees = 180; break;
        case 0x10: degrees = 0; break;
        case 0x100: degrees = -90; break;
        case 0x1000: degrees = 90; break;
        case 0x101: degrees = -135; break;
        case 0x110: degrees = -45; break;
        case 0x1001: degrees = 135; break;
        case 0x1010: degrees = 45; break;
        default: degrees = 0; break;
    }
    return asDegrees ? degrees : (std::numbers::pi / 180) * degrees;
}

std::shared_ptr<TovPoint> TovAngle::getCartesianCoords(double radius, double angle, std::shared_ptr<TovPoint> point) {
    if (!point) point = TovPoint::get(0, 0);
    // The angle is taken in degrees: radius 10 at 90 gives about (0, 10).
    double r = (std::numbers::pi / 180) * angle;
    point->set_x(std::cos(r) * radius);
    point->set_y(std::sin(r) * radius);
    return point;
}

std::shared_ptr<TovPoint> TovAngle::getPolarCoords(double x, double y, std::shared_ptr<TovPoint> point) {
    if (!point) point = TovPoint::get(0, 0);
    point->set_x(std::sqrt(x * x + y * y));
    // The point holds radius in x and degrees in y, so (3, 4) gives about (5, 53.13).
    point->set_y(std::atan2(y, x) * (180 / std::numbers::pi));
    return point;
}

double TovAngle::angleBetween(const TovSprite& spriteA, const TovSprite& spriteB, bool asDegrees) {
    double dx = detail::refX(spriteB) - detail::refX(spriteA);
    double dy = detail::refY(spriteB) - detail::refY(spriteA);
    double angle = std::atan2(dy, dx);
    return asDegrees ? angle * (180 / std::numbers::pi) : angle;
}

double TovAngle::angleBetweenPoint(const TovSprite& sprite, TovPoint& target, bool asDegrees) {
    double dx = target.get_x() - detail::refX(sprite);
    double dy = target.get_y() - detail::refY(sprite);
    // The target is read before this call, since a weak point may be reused once it is back in the
    // pool.
    target.putWeak();
    double angle = std::atan2(dy, dx);
    return asDegrees ? angle * (180 / std::numbers::pi) : angle;
}

// Defined here because the header only forward-declares TovObject, while its angleBetweenMouse
// template needs this call.
std::shared_ptr<TovPoint> TovAngle::screenPositionOf(TovObject& object) { return object.getScreenPosition(); }

}  // namespace tovrina::math
