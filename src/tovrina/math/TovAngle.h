#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <type_traits>

#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"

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
    template <class SA, class SB>
    static double angleBetween(const SA& spriteA, const SB& spriteB, bool asDegrees = false) {
        double dx = detail::refX(spriteB) - detail::refX(spriteA);
        double dy = detail::refY(spriteB) - detail::refY(spriteA);
        double angle = std::atan2(dy, dx);
        return asDegrees ? angle * (180 / std::numbers::pi) : angle;
    }
    // Direction from the sprite's reference point toward the target, which is handed back when weak.
    template <class S>
    static double angleBetweenPoint(const S& sprite, TovPoint& target, bool asDegrees = false) {
        double dx = target.get_x() - detail::refX(sprite);
        double dy = target.get_y() - detail::refY(sprite);
        target.putWeak();
        double angle = std::atan2(dy, dx);
        return asDegrees ? angle * (180 / std::numbers::pi) : angle;
    }
    // From the object's screen position (top-left, without origin) toward the mouse's screen position;
    // 0 for a missing object.
    template <class G = TovG, class O>
    static double angleBetweenMouse(O&& object, bool asDegrees = false) {
        if constexpr (requires { static_cast<bool>(object); object.operator->(); } ||
                      std::is_pointer_v<std::remove_reference_t<O>>) {
            if (!object) return 0;
        }
        std::shared_ptr<TovPoint> p = detail::deref(object).getScreenPosition();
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
};

}  // namespace tovrina::math
