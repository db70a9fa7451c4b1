#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object along joined quadratic curves: points 2i, 2i + 1 and 2i + 2 are the start,
// control and end of curve i. Each curve gets the share of the run that its length is of the whole.
class QuadPath : public Motion {
public:
    // The points, owned by the path.
    PointList _points;
    double _distance = 0;
    // The current curve, from 0.
    int32_t _index = 0;
    int32_t _numSegs = 0;
    // The lengths must be measured again (points were added).
    bool _updateCurve = true;
    // _curveT[i] and _curveT[i + 1]: the shares of the run at which curve i starts and ends.
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    std::shared_ptr<math::TovPoint> _a;
    std::shared_ptr<math::TovPoint> _b;
    std::shared_ptr<math::TovPoint> _c;

    explicit QuadPath(TweenOptions* options) : Motion(options) {}

    QuadPath* addPoint(double x = 0, double y = 0);
    std::shared_ptr<math::TovPoint> getPoint(int32_t index = 0) const;
    QuadPath* setMotion(double durationOrSpeed, bool useDuration = true);
    void updatePath();
    QuadPath* start() override;
    void update(double elapsed) override;
    void destroy() override;
    double getCurveLength(const math::TovPoint& start, const math::TovPoint& control, const math::TovPoint& end) const;
};

}  // namespace tovrina::tweens::motion
