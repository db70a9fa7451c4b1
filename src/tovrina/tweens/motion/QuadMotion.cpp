/*
 * Moves an object along one quadratic curve, evaluating the curve formula at `scale` in each
 * update. When a speed is given instead of a duration, setMotion divides the curve's length by it
 * before starting the run. curveLength is static and uses nothing but its arguments, so QuadPath
 * measures its curves with it too.
 */
#include "tovrina/tweens/motion/QuadMotion.h"

#include <cmath>

#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens {

std::shared_ptr<motion::QuadMotion> TovTween::quadMotion(std::shared_ptr<TovObject> object, double fromX, double fromY,
                                                         double controlX, double controlY, double toX, double toY,
                                                         double durationOrSpeed, bool useDuration,
                                                         TweenOptions* options) {
    auto tween = std::make_shared<motion::QuadMotion>(options);
    tween->setObject(std::move(object));
    tween->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

QuadMotion* QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                                  double durationOrSpeed, bool useDuration) {
    _distance = -1;
    // x and y must be on the start point before the duration is worked out, because get_distance
    // measures from the current point.
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    duration = useDuration ? durationOrSpeed : durationAtSpeed(get_distance(), durationOrSpeed);
    start();
    return this;
}

void QuadMotion::update(double elapsed) {
    Motion::update(elapsed);
    double t = scale;
    double u = 1 - t;
    x = u * u * _fromX + 2 * u * t * _controlX + t * t * _toX;
    y = u * u * _fromY + 2 * u * t * _controlY + t * t * _toY;
    // Motion::update wrote the point of the previous update; on the finishing update the end point
    // has to be written here, as no later update would do it.
    if (finished) postUpdate();
}

double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return curveLength(x, y, _controlX, _controlY, _toX, _toY);
}

double QuadMotion::curveLength(double startX, double startY, double controlX, double controlY, double endX,
                               double endY) {
    double aX = startX - 2 * controlX + endX;
    double aY = startY - 2 * controlY + endY;
    double bX = 2 * controlX - 2 * startX;
    double bY = 2 * controlY - 2 * startY;
    // The curve's derivative is 2 a t + b, so its squared speed is A t² + B t + C, and the length
    // is the integral of the root of that from 0 to 1.
    double A = 4 * (aX * aX + aY * aY);
    double B = 4 * (aX * bX + aY * bY);
    double C = bX * bX + bY * bY;
    // Control on the start point: the curve runs straight from start to end.
    if (C == 0) return std::sqrt(A) / 2;
    if (A > 0) {
        double ABC = 2 * std::sqrt(A + B + C);
        double A2 = std::sqrt(A);
        double A32 = 2 * A * A2;
        double C2 = 2 * std::sqrt(C);
        double BA = B / A2;
        double length =
            (A32 * ABC + A2 * B * (ABC - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + ABC) / (BA + C2))) /
            (4 * A32);
        // On a straight course the logarithm can divide by 0. With start 0, control 10 and end 0
        // on one axis, BA + C2 is 0 and the result is NaN, so the line formula below takes over.
        if (std::isfinite(length)) return length;
    }
    // Straight course: the speed along the line is p + q t, which may pass 0 once and turn back.
    double p = std::sqrt(C);
    double q = B / (2 * p);
    if (p + q >= 0) return p + q / 2;
    // Sum the two triangles under the speed before and after the turn. In the same example p = 20
    // and q = -40, so turn = 0.5 and the length is (10 + 10) / 2 = 10: 5 out and 5 back.
    double turn = -p / q;
    return (p * turn - (p + q) * (1 - turn)) / 2;
}

}  // namespace tovrina::tweens::motion
