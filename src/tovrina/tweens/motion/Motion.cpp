/*
 * Holds what the motions share: it locks the object while a motion drives it, copies x and y into
 * its position, and does the arithmetic for paths and speeds. Derived motions compute x and y
 * after calling update here, and call postUpdate again when the new point must show at once.
 */
#include "tovrina/tweens/motion/Motion.h"

#include <cmath>

#include "runtime/Error.h"
#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::tweens::motion {

Motion* Motion::setObject(std::shared_ptr<TovObject> object) {
    _object = std::move(object);
    if (!_object) return this;
    // Read the old flag before it is overwritten, as onEnd restores it.
    _wasObjectImmovable = _object->immovable;
    _object->set_immovable(true);
    return this;
}

void Motion::update(double elapsed) {
    TovTween::update(elapsed);
    postUpdate();
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

void Motion::onEnd() {
    if (_object) _object->set_immovable(_wasObjectImmovable);
    TovTween::onEnd();
}

void Motion::destroy() {
    TovTween::destroy();
    _object = nullptr;
}

double Motion::durationAtSpeed(double length, double speed) { return length == 0 ? 0 : length / speed; }

std::shared_ptr<math::TovPoint> Motion::pointOfList(const PointList& points, int32_t index) {
    if (points.empty()) throw runtime::Error("No points have been added to the path yet.");
    // The signed cast keeps negative indices negative. With 3 points, 4 gives point 1, -1 gives
    // null and -3 gives point 0.
    int64_t remainder = static_cast<int64_t>(index) % static_cast<int64_t>(points.size());
    if (remainder < 0) return nullptr;
    return points[static_cast<size_t>(remainder)];
}

void Motion::putPoints(const PointList& points) {
    for (const auto& point : points) util::TovDestroyUtil::put(point);
}

double Motion::progressWithin(double t, double t0, double t1) {
    // Works in both directions: t = 0.6 from 0.5 to 0.75 gives 0.4, and from 0.75 down to 0.5
    // gives 0.6.
    double u = (t - t0) / (t1 - t0);
    return std::isfinite(u) ? u : 0;
}

}  // namespace tovrina::tweens::motion
