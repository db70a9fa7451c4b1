#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace platform::geom {
class Rectangle;
}

namespace tovrina::math {

class TovRect;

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
    static double bound(double value, std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt);
    static double lerp(double a, double b, double ratio);
    static bool inBounds(double value, std::optional<double> min, std::optional<double> max);
    static bool isOdd(double n);
    static bool isEven(double n);
    static int32_t numericComparison(double a, double b);
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    static double roundDecimal(double value, int32_t precision);
    // Wraps into min..max, both ends inclusive. A range of width 0 or less (max < min) gives min.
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
};

}  // namespace tovrina::math
