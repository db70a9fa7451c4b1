/*
 * Computes the engine's scalar maths: clamping, wrapping, rounding, fast trigonometry, containment
 * and distances. The functions keep no state between calls; the one side effect on an argument is
 * that a weak target point is released once its coordinates have been read. Sprite distances start
 * from detail::refX and refY, and the yes-or-no distance tests hand the squared length to within
 * instead of taking a root.
 */
#include "tovrina/math/TovMath.h"

#include <cmath>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "tovrina/TovSprite.h"
#include "tovrina/math/TovRect.h"

namespace tovrina::math {

double TovMath::bound(double value, std::optional<double> min, std::optional<double> max) {
    // The upper bound is applied last and so wins when the bounds cross: value 5 with min 10 and
    // max 3 rises to 10, then drops to 3.
    double lowerBound = (min && value < *min) ? *min : value;
    return (max && lowerBound > *max) ? *max : lowerBound;
}

double TovMath::lerp(double a, double b, double ratio) { return a + ratio * (b - a); }

bool TovMath::inBounds(double value, std::optional<double> min, std::optional<double> max) {
    return (!min || value >= *min) && (!max || value <= *max);
}

// The fraction is dropped before the low bit is tested, so 3.9 counts as 3 and is odd. Negative
// odd numbers have that bit set too.
bool TovMath::isOdd(double n) { return (runtime::toInt32(n) & 1) != 0; }

bool TovMath::isEven(double n) { return (runtime::toInt32(n) & 1) == 0; }

int32_t TovMath::numericComparison(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

bool TovMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                 double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

int32_t TovMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
    int32_t sum = runtime::addInt32(value, amount);
    if (sum > max) return max;
    if (sum <= min) return min;
    return sum;
}

double TovMath::roundDecimal(double value, int32_t precision) {
    double mult = 1.0;
    // Once the product is infinite further steps change nothing, so a huge precision ends early.
    for (int32_t i = 0; i < precision && mult != INFINITY; ++i) mult *= 10;
    // Shifts the wanted digits in front of the point, rounds, and shifts back: 1.234 with
    // precision 2 becomes 123.4, then 123, then 1.23. A precision of zero or less leaves mult at 1
    // and rounds to a whole number.
    return runtime::roundInt(value * mult) / mult;
}

int32_t TovMath::wrap(int32_t value, int32_t min, int32_t max) {
    // In 64 bits, so that neither the width nor the distance to min can overflow: for every range the
    // 32-bit steps handle (the width and min - value fitting in an Int) this is the same number, and
    // beyond them it stays in min..max instead of wrapping out of it.
    int64_t width = static_cast<int64_t>(max) - min + 1;
    if (width <= 0) return min;  // max < min: no range to wrap into
    int64_t offset = (static_cast<int64_t>(value) - min) % width;
    // The remainder takes the sign of the dividend, so values below min need one more width. For
    // wrap(-1, 0, 3) the width is 4 and the offset -1 becomes 3, which gives 3.
    if (offset < 0) offset += width;
    return static_cast<int32_t>(min + offset);
}

double TovMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    // Values outside start1..stop1 are extrapolated, not clamped. Mapping 5 from 0..10 to 100..200
    // gives 100 + 10 * 5 = 150. The two ends of the first range must differ, because their
    // difference is the divisor.
    return start2 + ((stop2 - start2) / (stop1 - start1)) * (value - start1);
}

double TovMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double TovMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

int32_t TovMath::getDecimals(double n) {
    std::string text = runtime::toString(n);
    size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    size_t next = text.find('.', dot + 1);
    size_t end = next == std::string::npos ? text.size() : next;
    return static_cast<int32_t>(end - dot - 1);
}

bool TovMath::equal(double a, double b, double diff) { return std::fabs(a - b) <= diff; }

// Zero counts as positive, so sameSign(0, -1) is false.
int32_t TovMath::signOf(double n) { return n < 0 ? -1 : 1; }

bool TovMath::sameSign(double a, double b) { return signOf(a) == signOf(b); }

double TovMath::sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

double TovMath::fastSin(double n) {
    // Converts radians to half turns, so that one full period is 2 wide. The steps below then
    // subtract an even number to bring n into -1..1: 2.5 has ceiling 3, clearing the low bit
    // leaves 2, and n becomes 0.5.
    n *= 0.3183098862;
    if (n > 1) {
        n -= runtime::ceilInt(n) & ~1;
    } else if (n < -1) {
        n += runtime::ceilInt(-n) & ~1;
    }
    // A quartic stands in for the sine on 0..1, and the next line mirrors it for negative n. At n
    // = 0.5, a quarter turn, it gives 0.5 * 2.0 = 1.
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

double TovMath::fastCos(double n) { return fastSin(n + 1.570796327); }

int32_t TovMath::maxInt(int32_t a, int32_t b) { return a > b ? a : b; }

int32_t TovMath::minInt(int32_t a, int32_t b) { return a > b ? b : a; }

int32_t TovMath::absInt(int32_t n) { return n > 0 ? n : runtime::negInt32(n); }

bool TovMath::pointInTovRect(double pointX, double pointY, const TovRect& rect) {
    return pointInCoordinates(pointX, pointY, rect.x, rect.y, rect.width, rect.height);
}

bool TovMath::pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect) {
    return pointX >= rect.x && pointX <= rect.get_right() && pointY >= rect.y && pointY <= rect.get_bottom();
}

namespace detail {
double refX(const TovSprite& sprite) { return sprite.x + sprite.origin->get_x(); }
double refY(const TovSprite& sprite) { return sprite.y + sprite.origin->get_y(); }
}  // namespace detail

int32_t TovMath::distanceBetween(const TovSprite& spriteA, const TovSprite& spriteB) {
    double dx = detail::refX(spriteA) - detail::refX(spriteB);
    double dy = detail::refY(spriteA) - detail::refY(spriteB);
    return runtime::toInt32(std::sqrt(dx * dx + dy * dy));
}

bool TovMath::isDistanceWithin(const TovSprite& spriteA, const TovSprite& spriteB, double distance, bool includeEqual) {
    double dx = detail::refX(spriteA) - detail::refX(spriteB);
    double dy = detail::refY(spriteA) - detail::refY(spriteB);
    return within(distance, dx * dx + dy * dy, includeEqual);
}

int32_t TovMath::distanceToPoint(const TovSprite& sprite, TovPoint& target) {
    double dx = detail::refX(sprite) - target.get_x();
    double dy = detail::refY(sprite) - target.get_y();
    // The coordinates must be read before this call, since a weak point goes back to the pool here
    // and may then be reused.
    target.putWeak();
    return runtime::toInt32(std::sqrt(dx * dx + dy * dy));
}

bool TovMath::isDistanceToPointWithin(const TovSprite& sprite, TovPoint& target, double distance, bool includeEqual) {
    double dx = detail::refX(sprite) - target.get_x();
    double dy = detail::refY(sprite) - target.get_y();
    target.putWeak();
    return within(distance, dx * dx + dy * dy, includeEqual);
}

}  // namespace tovrina::math
