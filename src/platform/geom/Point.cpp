/*
 * Point arithmetic in doubles: setTo and offset change the point and return it for chaining, while
 * distance only reads its two arguments.
 */
#include "platform/geom/Point.h"

#include <cmath>

namespace platform::geom {

Point& Point::setTo(double x_, double y_) {
    x = x_;
    y = y_;
    return *this;
}

Point& Point::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

double Point::get_length() const { return std::sqrt(x * x + y * y); }

double Point::distance(const Point& a, const Point& b) {
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace platform::geom
