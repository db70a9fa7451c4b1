/*
 * Moves an object along a chain of quadratic curves that share their end points. updatePath
 * measures the curves and turns their lengths into shares of the run; update finds the curve that
 * holds `scale` and evaluates it at the progress within that curve. Adding a point only marks the
 * lengths as stale, so setMotion measures again before it starts. start and update both rely on
 * the curve count that updatePath leaves behind.
 */
#include "tovrina/tweens/motion/QuadPath.h"

#include <algorithm>

#include "runtime/Error.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/motion/QuadMotion.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::tweens {

std::shared_ptr<motion::QuadPath> TovTween::quadPath(std::shared_ptr<TovObject> object, const PointList& points,
                                                     double durationOrSpeed, bool useDuration, TweenOptions* options) {
    return motion::Motion::makePath<motion::QuadPath>(std::move(object), points, durationOrSpeed, useDuration, options);
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::motion {

using math::TovPoint;

QuadPath* QuadPath::addPoint(double px, double py) {
    _updateCurve = true;
    _points.push_back(TovPoint::get(px, py));
    return this;
}

std::shared_ptr<TovPoint> QuadPath::getPoint(int32_t index) const { return pointOfList(_points, index); }

QuadPath* QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    // Measure first: the duration may need `_distance`, and start needs `_numSegs` to pick the
    // last curve for a backward run.
    updatePath();
    duration = useDuration ? durationOrSpeed : durationAtSpeed(_distance, durationOrSpeed);
    start();
    return this;
}

void QuadPath::updatePath() {
    size_t count = _points.size();
    // n curves need 2n + 1 points, since neighbours share one: 3 points make one curve, 5 make
    // two, and 4 are refused.
    if (count < 3 || (count - 1) % 2 != 0)
        throw runtime::Error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _distance = 0;
    _updateCurve = false;
    _numSegs = static_cast<int32_t>((count - 1) / 2);
    auto segs = static_cast<size_t>(_numSegs);
    _curveD.assign(segs, 0);
    for (size_t i = 0; i < segs; ++i) {
        _curveD[i] = getCurveLength(*_points[2 * i], *_points[2 * i + 1], *_points[2 * i + 2]);
        _distance += _curveD[i];
    }
    // _curveT[i + 1] is where curve i ends; the last curve ends at 1 exactly.
    _curveT.assign(segs + 1, 0);
    double sum = 0;
    for (size_t i = 0; i < segs; ++i) {
        sum += _curveD[i];
        // Curves of length 100 and 300 give the shares 0, 0.25 and 1.
        _curveT[i + 1] = sum / _distance;
    }
    // When all the lengths are 0 the division above gives NaN, and this still leaves the last
    // curve with a numeric end.
    _curveT[segs] = 1;
}

QuadPath* QuadPath::start() {
    _index = backward ? _numSegs - 1 : 0;
    TovTween::start();
    return this;
}

void QuadPath::update(double elapsed) {
    Motion::update(elapsed);
    // Curves measured by updatePath and their points still there; else there is nothing to follow.
    if (_numSegs < 1 || _points.size() < 2 * static_cast<size_t>(_numSegs) + 1 ||
        _curveT.size() < static_cast<size_t>(_numSegs) + 1) {
        postUpdate();
        return;
    }
    double t = scale;
    double t0 = 0;
    double t1 = 0;
    // `_index` may be outside the range if the curves were measured again after the last start.
    _index = std::clamp(_index, 0, _numSegs - 1);
    auto curveT = [this](int32_t i) { return _curveT[static_cast<size_t>(i)]; };
    auto point = [this](int32_t i) { return _points[static_cast<size_t>(i)]; };
    // The search goes on from the curve of the previous update. With shares 0, 0.25, 1 and t = 0.4
    // a forward run is on curve 1, at u = 0.15 / 0.75 = 0.2.
    if (!backward) {
        while (_index < _numSegs - 1 && t > curveT(_index + 1)) _index += 1;
        t0 = curveT(_index);
        t1 = curveT(_index + 1);
        _a = point(2 * _index);
        _b = point(2 * _index + 1);
        _c = point(2 * _index + 2);
    } else {
        while (_index > 0 && t < curveT(_index)) _index -= 1;
        // A backward run swaps the shares and the end points, so u still grows from 0 to 1 along
        // the travel. With the same shares and t = 0.4, u = (0.4 - 1) / (0.25 - 1) = 0.8.
        t0 = curveT(_index + 1);
        t1 = curveT(_index);
        _a = point(2 * _index + 2);
        _b = point(2 * _index + 1);
        _c = point(2 * _index);
    }
    double u = progressWithin(t, t0, t1);
    double v = 1 - u;
    x = _a->get_x() * (v * v) + 2 * _b->get_x() * v * u + _c->get_x() * (u * u);
    y = _a->get_y() * (v * v) + 2 * _b->get_y() * v * u + _c->get_y() * (u * u);
    // Replaces the position of the previous update, which Motion::update wrote before the new
    // point was known.
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    putPoints(_points);
    _a = util::TovDestroyUtil::put(_a);
    _b = util::TovDestroyUtil::put(_b);
    _c = util::TovDestroyUtil::put(_c);
}

double QuadPath::getCurveLength(const TovPoint& start, const TovPoint& control, const TovPoint& end) const {
    return QuadMotion::curveLength(start.get_x(), start.get_y(), control.get_x(), control.get_y(), end.get_x(),
                                   end.get_y());
}

}  // namespace tovrina::tweens::motion
