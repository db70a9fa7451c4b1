#pragma once

#include "platform/geom/Point.h"

namespace platform::geom {

// An axis-aligned rectangle (x, y, width, height); a plain value type, read and written field by field.
// A rectangle whose width or height is 0 or less (or NaN) is empty.
class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double get_left() const { return x; }
    double get_top() const { return y; }
    double get_right() const { return x + width; }
    double get_bottom() const { return y + height; }

    Rectangle& setTo(double x_, double y_, double w, double h);
    Rectangle& setEmpty();
    Rectangle clone() const { return *this; }
    bool isEmpty() const;
    bool equals(const Rectangle& r) const;

    // Half-open containment: the left and top edges are inside, the right and bottom edges are not.
    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;

    // True when the two share an area (touching edges do not count).
    bool intersects(const Rectangle& r) const;
    // The shared area, or the empty rectangle (0, 0, 0, 0) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty operand is ignored.
    Rectangle unionWith(const Rectangle& r) const;

    Rectangle& offset(double dx, double dy);
    Rectangle& inflate(double dx, double dy);
};

}  // namespace platform::geom
