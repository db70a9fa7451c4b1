#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tovrina/util/ITovPooled.h"
#include "tovrina/util/TovPool.h"

namespace platform::geom {
class Rectangle;
}

namespace tovrina::math {

class TovPoint;
class TovRect;

using TovPool_tovrina_math_TovRect = util::TovPool<TovRect>;

// The engine's pooled axis-aligned rectangle; the same get/weak/put protocol as TovPoint. Operations
// that take a rectangle or point argument hand back a weak argument after reading it. As with points,
// a rectangle not owned by a shared_ptr is never pooled.
class TovRect : public util::ITovPooled, public std::enable_shared_from_this<TovRect> {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _weak = false;
    bool _inPool = false;

    explicit TovRect(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    ~TovRect() override = default;
    TovRect(const TovRect&) = delete;
    TovRect& operator=(const TovRect&) = delete;

    static TovPool_tovrina_math_TovRect& get_pool();
    static std::shared_ptr<TovRect> get(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    static std::shared_ptr<TovRect> weak(double X = 0, double Y = 0, double Width = 0, double Height = 0);

    double get_left() const { return x; }
    double set_left(double value);
    double get_right() const { return x + width; }
    double set_right(double value);
    double get_top() const { return y; }
    double set_top(double value);
    double get_bottom() const { return y + height; }
    double set_bottom(double value);
    // Exactly zero width or height; a negative size is not empty.
    bool get_isEmpty() const { return width == 0 || height == 0; }

    void put() override;
    void putWeak();
    TovRect& setSize(double Width = 0, double Height = 0);
    TovRect& setPosition(double X = 0, double Y = 0);
    TovRect& set(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    TovRect& copyFrom(TovRect& rect);
    TovRect& copyTo(TovRect& rect);
    TovRect& copyFromFlash(const platform::geom::Rectangle& rect);
    platform::geom::Rectangle& copyToFlash(platform::geom::Rectangle& rect) const;
    platform::geom::Rectangle copyToFlash() const;
    // Strict on every edge: rectangles that only touch do not overlap.
    bool overlaps(TovRect& rect);
    // Inclusive on every edge.
    bool containsPoint(TovPoint& point);
    TovRect& unionRect(TovRect& rect);  // `union`, a reserved word in C++
    TovRect& floor();
    TovRect& ceil();
    TovRect& round();
    TovRect& fromTwoPoints(TovPoint& point1, TovPoint& point2);
    TovRect& unionWithPoint(TovPoint& point);
    TovRect& offset(double dx = 0, double dy = 0);
    void destroy() override;
    bool equals(TovRect& rect);
    // The common area as a new pooled rectangle (owned by the caller); (0, 0, 0, 0) when there is none.
    std::shared_ptr<TovRect> intersection(TovRect& rect);
    std::string toString() const;

private:
    // The rectangle from (minX, minY) to (maxX, maxY).
    TovRect& setSpan(double minX, double minY, double maxX, double maxY);
    // Each field through one of the Float-to-Int conversions, in the order x, y, width, height.
    TovRect& roundEach(int32_t (*toInt)(double));
};

}  // namespace tovrina::math
