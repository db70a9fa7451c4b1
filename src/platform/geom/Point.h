#pragma once

namespace platform::geom {

// A position or a pair of values; a plain value type, read and written field by field.
class Point {
public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    Point& setTo(double x_, double y_);
    Point& offset(double dx, double dy);
    Point clone() const { return *this; }
    Point add(const Point& p) const { return Point(x + p.x, y + p.y); }
    Point subtract(const Point& p) const { return Point(x - p.x, y - p.y); }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    double get_length() const;

    static double distance(const Point& a, const Point& b);
};

}  // namespace platform::geom
