#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina {
class TovObject;
}

namespace tovrina::math {

// Static angle functions. Radians unless a name or flag says degrees; 0 along +x, positive toward +y.
class TovAngle {
public:
    static double get_TO_DEG();
    static double get_TO_RAD();

    // Into [-180, 180] by steps of 360 (both ends returned unchanged). NaN stays NaN; an infinity,
    // which no number of steps brings into range, gives 0.
    static double wrapAngle(double angle);
    static double asDegrees(double radians);
    static double asRadians(double degrees);
    // Direction from A's reference point toward B's (exact atan2).
    static double angleBetween(const TovSprite& spriteA, const TovSprite& spriteB, bool asDegrees = false);
    // Direction from the sprite's reference point toward the target, which is handed back when weak.
    static double angleBetweenPoint(const TovSprite& sprite, TovPoint& target, bool asDegrees = false);
    // From the object's screen position (top-left, without origin) toward the mouse's screen position;
    // 0 for a missing object.
    template <class G = TovG>
    static double angleBetweenMouse(TovObject* object, bool asDegrees = false) {
        if (!object) return 0;
        std::shared_ptr<TovPoint> p = screenPositionOf(*object);
        double dx = detail::mouseScreenX<G>() - p->get_x();
        double dy = detail::mouseScreenY<G>() - p->get_y();
        p->put();
        double angle = std::atan2(dy, dx);
        return asDegrees ? angle * (180 / std::numbers::pi) : angle;
    }
    static double angleFromFacing(int32_t facing, bool asDegrees = false);
    // A pooled point (owned by the caller) when none is given.
    static std::shared_ptr<TovPoint> getCartesianCoords(double radius, double angle,
                                                        std::shared_ptr<TovPoint> point = nullptr);
    static std::shared_ptr<TovPoint> getPolarCoords(double x, double y, std::shared_ptr<TovPoint> point = nullptr);

private:
    // A pooled point holding the object's screen position through the current camera.
    static std::shared_ptr<TovPoint> screenPositionOf(TovObject& object);
};

}  // namespace tovrina::math
