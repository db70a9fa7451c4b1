#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tovrina {
class TovBasic;
class TovCamera;
}  // namespace tovrina
namespace tovrina::math {
class TovPoint;
}

namespace tovrina::input {

// One pointer's position in three spaces: the global screen position (logical pixels of the game's
// screen, set by the owner), the screen position inside a camera's view (undoing its placement and
// zoom) and the world position (the screen position plus the camera's scroll). The integer fields
// follow the default camera (TovG::camera), truncated toward zero.
class TovPointer {
public:
    int32_t x = 0;  // world position through the default camera
    int32_t y = 0;
    int32_t screenX = 0;  // screen position through the default camera
    int32_t screenY = 0;
    int32_t _globalScreenX = 0;  // written only by the owner
    int32_t _globalScreenY = 0;

    virtual ~TovPointer() = default;

    // The position inside a camera's view (default camera when null) into `point`, or into a new
    // pooled point that the caller puts back. Without any camera the global position.
    std::shared_ptr<math::TovPoint> getScreenPosition(const std::shared_ptr<TovCamera>& camera = nullptr,
                                                      std::shared_ptr<math::TovPoint> point = nullptr) const;
    // The screen position plus the camera's scroll.
    std::shared_ptr<math::TovPoint> getWorldPosition(const std::shared_ptr<TovCamera>& camera = nullptr,
                                                     std::shared_ptr<math::TovPoint> point = nullptr) const;
    // (x, y) into `point`, or into a new pooled point.
    std::shared_ptr<math::TovPoint> getPosition(std::shared_ptr<math::TovPoint> point = nullptr) const;
    // Whether the pointer lies over the object, or over any existing member of the group (nested groups
    // searched to any depth). Anything but an object or a group is never under the pointer.
    bool overlaps(TovBasic* objectOrGroup, const std::shared_ptr<TovCamera>& camera = nullptr) const;
    // Recomputes screenX, screenY, x and y from the global position.
    void updatePositions();
    // The global position from window pixels: divided by the scale mode's scale, truncated.
    void setGlobalScreenPositionUnsafe(double newX, double newY);
    std::string toString() const;
};

}  // namespace tovrina::input
