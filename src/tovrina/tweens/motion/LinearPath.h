#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object along the straight segments between its points; each segment gets the share of
// the run that its length is of the whole path, so the pace is even from segment to segment.
class LinearPath : public Motion {
public:
    // Total length, grown by addPoint.
    double distance = 0;
    // The points, owned by the path (from the point pool; destroy gives them back).
    PointList points;
    // _pointD[i]: length from the first point to point i; _pointT[i]: the share of the run at
    // which point i is reached (filled by updatePath).
    std::vector<double> _pointD{0};
    std::vector<double> _pointT{0};
    // Where the current segment begins in the direction of travel.
    int32_t _index = 0;
    std::shared_ptr<math::TovPoint> _last;
    std::shared_ptr<math::TovPoint> _prevPoint;
    std::shared_ptr<math::TovPoint> _nextPoint;

    explicit LinearPath(TweenOptions* options) : Motion(options) {}

    LinearPath* addPoint(double x = 0, double y = 0);
    std::shared_ptr<math::TovPoint> getPoint(int32_t index = 0) const;
    LinearPath* setMotion(double durationOrSpeed, bool useDuration = true);
    void updatePath();
    LinearPath* start() override;
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace tovrina::tweens::motion
