/*
 * Rectangle tests and combinations, worked out on edges and stored back as position and size.
 * Emptiness, as isEmpty defines it, steers the containment, overlap and union results.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform::geom {

Rectangle& Rectangle::setTo(double x_, double y_, double w, double h) {
    x = x_;
    y = y_;
    width = w;
    height = h;
    return *this;
}

Rectangle& Rectangle::setEmpty() { return setTo(0, 0, 0, 0); }

// Written as negated comparisons so that a NaN size counts as empty.
bool Rectangle::isEmpty() const { return !(width > 0) || !(height > 0); }

bool Rectangle::equals(const Rectangle& r) const {
    return x == r.x && y == r.y && width == r.width && height == r.height;
}

bool Rectangle::contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }

// Shared edges count as inside here, unlike the right and bottom edges in contains().
bool Rectangle::containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.get_right() <= get_right() && r.get_bottom() <= get_bottom();
}

bool Rectangle::intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& r) const {
    double left = std::max(x, r.x);
    double top = std::max(y, r.y);
    double right = std::min(get_right(), r.get_right());
    double bottom = std::min(get_bottom(), r.get_bottom());
    // Ranges 0..10 and 10..20 on x give left 10 and right 10, so width 0; rectangles further apart
    // give a negative width. Both are empty.
    Rectangle out(left, top, right - left, bottom - top);
    if (out.isEmpty()) return Rectangle();
    return out;
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    // With two empty operands the result is r unchanged, not a zeroed rectangle.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double left = std::min(x, r.x);
    double top = std::min(y, r.y);
    double right = std::max(get_right(), r.get_right());
    double bottom = std::max(get_bottom(), r.get_bottom());
    return Rectangle(left, top, right - left, bottom - top);
}

Rectangle& Rectangle::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

// Each side moves by dx or dy: x = 5, width = 10 with dx = 2 becomes x = 3, width = 14. Negative
// amounts shrink, possibly to an empty rectangle.
Rectangle& Rectangle::inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
    return *this;
}

}  // namespace platform::geom
