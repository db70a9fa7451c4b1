/*
 * Computes a point on a cubic Bezier curve directly from the eased progress. setMotion stores the
 * four points and the duration before it starts the tween. Each update replaces x and y in full,
 * so no error carries over from one step to the next.
 */
#include "tovrina/tweens/motion/CubicMotion.h"

#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens {

std::shared_ptr<motion::CubicMotion> TovTween::cubicMotion(std::shared_ptr<TovObject> object, double fromX,
                                                           double fromY, double aX, double aY, double bX, double bY,
                                                           double toX, double toY, double duration,
                                                           TweenOptions* options) {
    auto tween = std::make_shared<motion::CubicMotion>(options);
    tween->setObject(std::move(object));
    tween->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

CubicMotion* CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                                    double toY, double newDuration) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    duration = newDuration;
    start();
    return this;
}

void CubicMotion::update(double elapsed) {
    Motion::update(elapsed);
    double t = scale;
    // The Bezier polynomial grouped by powers of t: t = 0 gives the from point and t = 1 the to
    // point. With from 0, a 0, b 100 and to 100, t = 0.5 gives -25 + 75 + 0 = 50.
    x = _fromX + t * t * t * (3 * (_aX - _bX) + _toX - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) +
        3 * t * (_aX - _fromX);
    y = _fromY + t * t * t * (3 * (_aY - _bY) + _toY - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) +
        3 * t * (_aY - _fromY);
    if (finished) postUpdate();
}

}  // namespace tovrina::tweens::motion
