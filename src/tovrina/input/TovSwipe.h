#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tovrina::math {
class TovPoint;
}

namespace tovrina::input {

// A finished press of a mouse button: where it started and ended (screen positions through the
// default camera) and when. The start point is the button's own press point, shared, not copied; the
// end point belongs to the swipe. Swipes live in TovG::swipes for the step that made them.
class TovSwipe {
public:
    int32_t ID;  // the button: -1 left, -2 middle, -3 right
    std::shared_ptr<math::TovPoint> startPosition;
    std::shared_ptr<math::TovPoint> endPosition;
    double _startTimeInTicks;
    double _endTimeInTicks;  // the game's ticks when the swipe was made

    TovSwipe(int32_t ID, std::shared_ptr<math::TovPoint> startPosition, std::shared_ptr<math::TovPoint> endPosition,
             double startTimeInTicks);

    // Straight-line distance from start to end.
    double get_distance() const;
    // Degrees from start to end: 0 straight up, 90 right, 180 down, -90 left (TovPoint::angleBetween).
    double get_angle() const;
    // Seconds from press to release.
    double get_duration() const;
    std::string toString() const;
};

}  // namespace tovrina::input
