#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "runtime/Numbers.h"
#include "tovrina/math/TovPoint.h"

namespace platform::geom {
class Rectangle;
}
namespace tovrina {
class TovSprite;
// Declared only: the mouse templates below name it as their default, and a caller that uses the
// default includes tovrina/TovG.h (the engine's widest header stays out of every math user).
class TovG;
}  // namespace tovrina

namespace tovrina::math {

class TovRect;

// Access to what the mouse templates below are given: a reference or a pointer-like holder of the
// mouse; and a sprite's reference point (x + origin.x, y + origin.y).
namespace detail {
template <class T>
decltype(auto) deref(T&& t) {
    if constexpr (requires {
                      *t;
                      t.operator->();
                  } ||
                  std::is_pointer_v<std::remove_reference_t<T>>) {
        return (*t);
    } else {
        return (std::forward<T>(t));
    }
}
double refX(const TovSprite& sprite);
double refY(const TovSprite& sprite);
// The mouse of the global access point G (TovG unless a test gives its own): its integer position in
// the world (x, y) and on the logical screen (screenX, screenY).
template <class G>
double mouseScreenX() {
    return deref(G::mouse).screenX;
}
template <class G>
double mouseScreenY() {
    return deref(G::mouse).screenY;
}
}  // namespace detail

// Static numeric functions and constants used everywhere in the engine. Float-to-Int conversions go
// through runtime/Numbers.h (truncation toward zero, 32-bit wrap-around, 0 for NaN and infinities).
class TovMath {
public:
    static constexpr double MIN_VALUE_FLOAT = std::numeric_limits<double>::denorm_min();
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    static constexpr int32_t MIN_VALUE_INT = -2147483647;
    static constexpr int32_t MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    // Raised to min when below it, then lowered to max when above it; an absent bound is no bound.
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt);
    static double lerp(double a, double b, double ratio);
    static bool inBounds(double value, std::optional<double> min, std::optional<double> max);
    static bool isOdd(double n);
    static bool isEven(double n);
    static int32_t numericComparison(double a, double b);
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    static double roundDecimal(double value, int32_t precision);
    // Wraps into min..max, both ends inclusive. max < min (no range) gives min.
    static int32_t wrap(int32_t value, int32_t min, int32_t max);
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);
    static int32_t getDecimals(double n);
    static bool equal(double a, double b, double diff = EPSILON);
    static int32_t signOf(double n);
    static bool sameSign(double a, double b);
    static double sinh(double n);
    static double fastSin(double n);
    static double fastCos(double n);
    static int32_t maxInt(int32_t a, int32_t b);
    static int32_t minInt(int32_t a, int32_t b);
    static int32_t absInt(int32_t n);

    // Containment on points and rectangles, all four edges inclusive.
    static bool pointInTovRect(double pointX, double pointY, const TovRect& rect);
    static bool pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect);

    // Distances between sprites' reference points and points, truncated to an Int; the is...Within
    // tests compare squared lengths, strictly unless includeEqual. A weak target point is handed back.
    static int32_t distanceBetween(const TovSprite& spriteA, const TovSprite& spriteB);
    static bool isDistanceWithin(const TovSprite& spriteA, const TovSprite& spriteB, double distance,
                                 bool includeEqual = false);
    static int32_t distanceToPoint(const TovSprite& sprite, TovPoint& target);
    static bool isDistanceToPointWithin(const TovSprite& sprite, TovPoint& target, double distance,
                                        bool includeEqual = false);

    // True for a null rectangle; otherwise the mouse's world position (floored) or screen position.
    template <class G = TovG>
    static bool mouseInTovRect(bool useWorldCoords, const TovRect* rect) {
        if (rect == nullptr) return true;
        const auto& mouse = detail::deref(G::mouse);
        if (useWorldCoords) return pointInTovRect(std::floor(mouse.x), std::floor(mouse.y), *rect);
        return pointInTovRect(mouse.screenX, mouse.screenY, *rect);
    }
    // From the sprite's reference point to the mouse's screen position.
    template <class G = TovG>
    static int32_t distanceToMouse(const TovSprite& sprite) {
        double dx = detail::refX(sprite) - detail::mouseScreenX<G>();
        double dy = detail::refY(sprite) - detail::mouseScreenY<G>();
        return runtime::toInt32(std::sqrt(dx * dx + dy * dy));
    }
    template <class G = TovG>
    static bool isDistanceToMouseWithin(const TovSprite& sprite, double distance, bool includeEqual = false) {
        double dx = detail::refX(sprite) - detail::mouseScreenX<G>();
        double dy = detail::refY(sprite) - detail::mouseScreenY<G>();
        return within(distance, dx * dx + dy * dy, includeEqual);
    }

    static bool within(double distance, double squared, bool includeEqual) {
        return includeEqual ? distance * distance >= squared : distance * distance > squared;
    }
};

}  // namespace tovrina::math
