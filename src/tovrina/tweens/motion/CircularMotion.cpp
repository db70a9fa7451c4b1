/*
 * Derives a position from a centre, a radius and an angle that sweeps one full turn as `scale`
 * goes from 0 to 1. setMotion fixes the circle and the duration, then starts the tween. Each
 * update works out the angle from the start angle and recomputes the point.
 */
#include "tovrina/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens {

std::shared_ptr<motion::CircularMotion> TovTween::circularMotion(std::shared_ptr<TovObject> object, double centerX,
                                                                 double centerY, double radius, double angle,
                                                                 bool clockwise, double durationOrSpeed,
                                                                 bool useDuration, TweenOptions* options) {
    auto tween = std::make_shared<motion::CircularMotion>(options);
    tween->setObject(std::move(object));
    tween->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

CircularMotion* CircularMotion::setMotion(double centerX, double centerY, double radius, double startAngle,
                                          bool clockwise, double durationOrSpeed, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // Degrees become radians with the sign flipped, as y grows downwards on screen: 90 gives
    // -pi/2, a point at centerY - radius, above the centre.
    angle = _angleStart = std::numbers::pi * startAngle / -180;
    _angleFinish = clockwise ? std::numbers::pi * 2 : -std::numbers::pi * 2;
    // The motion starts on its circle: the first update places the object on the start point, as
    // the other motions do, instead of wherever x and y were left.
    pointAtAngle();
    // With radius 50 the path is about 314.16 pixels, so a speed of 100 lasts about 3.14 seconds.
    duration = useDuration ? durationOrSpeed : durationAtSpeed(_radius * std::numbers::pi * 2, durationOrSpeed);
    start();
    return this;
}

void CircularMotion::update(double elapsed) {
    Motion::update(elapsed);
    angle = _angleStart + _angleFinish * scale;
    pointAtAngle();
    // This has to follow pointAtAngle so that postUpdate runs with the x and y of the last step.
    if (finished) postUpdate();
}

void CircularMotion::pointAtAngle() {
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
}

double CircularMotion::get_circumference() const { return std::numbers::pi * 2 * _radius; }

}  // namespace tovrina::tweens::motion
