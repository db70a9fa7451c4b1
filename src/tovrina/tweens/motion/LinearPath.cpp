/*
 * Moves an object through a list of points at a pace set by segment length. addPoint sums the
 * lengths, updatePath turns them into shares of the run, and update looks up the segment that
 * holds `scale` and interpolates between its two ends. Points have to be added before setMotion,
 * which needs at least two and measures them before it starts the run. `_index` carries the
 * current segment from one update to the next, and start resets it.
 */
#include "tovrina/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "runtime/Error.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::tweens {

std::shared_ptr<motion::LinearPath> TovTween::linearPath(std::shared_ptr<TovObject> object, const PointList& points,
                                                         double durationOrSpeed, bool useDuration,
                                                         TweenOptions* options) {
    return motion::Motion::makePath<motion::LinearPath>(std::move(object), points, durationOrSpeed, useDuration,
                                                        options);
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

using math::TovPoint;

namespace {

// A share read past the end of its list counts as 0.
double shareAt(const std::vector<double>& shares, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < shares.size() ? shares[static_cast<size_t>(i)] : 0;
}

}  // namespace

LinearPath* LinearPath::addPoint(double px, double py) {
    // The first point only sets `_last`, and its length stays 0. Before the push, points.size() is
    // the index of the new point: (0, 0), (30, 40), (30, 90) give `_pointD` 0, 50, 100 and later
    // `_pointT` 0, 0.5, 1.
    if (_last) {
        double dx = px - _last->get_x();
        double dy = py - _last->get_y();
        distance += std::sqrt(dx * dx + dy * dy);
        if (_pointD.size() <= points.size()) _pointD.resize(points.size() + 1);
        _pointD[points.size()] = distance;
    }
    _last = TovPoint::get(px, py);
    points.push_back(_last);
    return this;
}

std::shared_ptr<TovPoint> LinearPath::getPoint(int32_t index) const { return pointOfList(points, index); }

LinearPath* LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    duration = useDuration ? durationOrSpeed : durationAtSpeed(distance, durationOrSpeed);
    start();
    return this;
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw runtime::Error("A LinearPath must have at least 2 points to operate.");
    // Equal sizes mean that no point was added since the shares were last filled.
    if (_pointD.size() == _pointT.size()) return;
    _pointT.resize(_pointD.size());
    for (size_t i = 0; i < _pointD.size(); ++i) _pointT[i] = _pointD[i] / distance;
}

LinearPath* LinearPath::start() {
    _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
    TovTween::start();
    return this;
}

void LinearPath::update(double elapsed) {
    Motion::update(elapsed);
    int32_t last = static_cast<int32_t>(points.size()) - 1;
    if (last < 1) return;  // no segment to follow
    double t = scale;
    double t0 = 0;
    double t1 = 0;
    if (!backward) {
        _index = std::clamp(_index, 0, last - 1);
        // The search goes on from the last segment found. With shares 0, 0.5, 1 and t = 0.6 it
        // moves to index 1, where t0 = 0.5, t1 = 1 and u = 0.2. Past the last share it steps back,
        // so that `_index + 1` stays a valid point.
        while (t > shareAt(_pointT, _index + 1)) {
            _index += 1;
            if (_index == last) {
                _index -= 1;
                break;
            }
        }
        t0 = shareAt(_pointT, _index);
        t1 = shareAt(_pointT, _index + 1);
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index + 1)];
    } else {
        _index = std::clamp(_index, 1, last);
        // The mirror case: `_index` is the later point and t falls. With the same shares, t = 0.4
        // stops at index 1, where t0 = 0.5, t1 = 0 and u = 0.2.
        while (t < shareAt(_pointT, _index - 1)) {
            _index -= 1;
            if (_index == 0) {
                _index += 1;
                break;
            }
        }
        t0 = shareAt(_pointT, _index);
        t1 = shareAt(_pointT, _index - 1);
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index - 1)];
    }
    double u = progressWithin(t, t0, t1);
    x = _prevPoint->get_x() + (_nextPoint->get_x() - _prevPoint->get_x()) * u;
    y = _prevPoint->get_y() + (_nextPoint->get_y() - _prevPoint->get_y()) * u;
    // Motion::update has already written the previous point; this second write puts the object on
    // the new one in the same update.
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    putPoints(points);
    _last = util::TovDestroyUtil::put(_last);
    _prevPoint = util::TovDestroyUtil::put(_prevPoint);
    _nextPoint = util::TovDestroyUtil::put(_nextPoint);
}

}  // namespace tovrina::tweens::motion
