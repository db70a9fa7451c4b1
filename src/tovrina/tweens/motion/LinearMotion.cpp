/*
 * Runs a tween along a straight line: it stores a start point and a displacement, and each update
 * adds the displacement times `scale` to the start. The factory sets the object, then the line,
 * and adds the started tween to the manager if there is one. Motion::update writes x and y before
 * the new point is computed, so the object gets each point one update later, except for the
 * finishing point, which is written at once.
 */
#include "tovrina/tweens/motion/LinearMotion.h"

#include <cmath>

#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens {

std::shared_ptr<motion::LinearMotion> TovTween::linearMotion(std::shared_ptr<TovObject> object, double fromX,
                                                             double fromY, double toX, double toY,
                                                             double durationOrSpeed, bool useDuration,
                                                             TweenOptions* options) {
    auto tween = std::make_shared<motion::LinearMotion>(options);
    tween->setObject(std::move(object));
    tween->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

LinearMotion* LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                      bool useDuration) {
    // Forget the length of an earlier line; when a duration is given, get_distance measures the
    // new one on first read.
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    if (useDuration) {
        duration = durationOrSpeed;
    } else {
        _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
        // From (0, 0) to (30, 40) the length is 50, so a speed of 25 gives a duration of 2.
        duration = durationAtSpeed(_distance, durationOrSpeed);
    }
    start();
    return this;
}

void LinearMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // An eased run that reaches its end point once its time is up ends in this update.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) finished = true;
    if (finished) postUpdate();
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

}  // namespace tovrina::tweens::motion
