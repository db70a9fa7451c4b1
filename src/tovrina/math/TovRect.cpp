/*
 * Keeps a rectangle as a corner plus a size, so right and bottom are sums worked out when needed
 * and moving an edge means adjusting the size. Instances come from one shared pool through get or
 * weak and go back through put. Methods that take a rectangle or point copy what they need into
 * locals or fields, then call putWeak on it, and must not read it afterwards. Most mutators return
 * the rectangle itself so that calls can be chained.
 */
#include "tovrina/math/TovRect.h"

#include <cmath>

#include "platform/geom/Rectangle.h"
#include "runtime/FieldRegistry.h"
#include "runtime/Numbers.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::math {

namespace {
// min and max that give NaN when either operand is NaN.
double minOf(double a, double b) { return (std::isnan(a) || std::isnan(b)) ? NAN : (a < b ? a : b); }
double maxOf(double a, double b) { return (std::isnan(a) || std::isnan(b)) ? NAN : (a > b ? a : b); }
}  // namespace

namespace {
// The four plain fields for writes by name (tweens).
bool registerFields() {
    // A tween can reach a field by name only if it is listed here, so a new public number meant
    // for tweening needs its own entry.
    runtime::FieldRegistry::add<TovRect>()
        .field("x", &TovRect::x)
        .field("y", &TovRect::y)
        .field("width", &TovRect::width)
        .field("height", &TovRect::height);
    return true;
}
}  // namespace

TovRect::TovRect(double X, double Y, double Width, double Height) : x(X), y(Y), width(Width), height(Height) {
    // The static initializer runs registerFields on the first construction only; later rectangles
    // skip it.
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
}

TovPool_tovrina_math_TovRect& TovRect::get_pool() {
    // Built on first use, so it is ready even when a rectangle is requested during static
    // initialization elsewhere.
    static TovPool_tovrina_math_TovRect pool;
    return pool;
}

std::shared_ptr<TovRect> TovRect::get(double X, double Y, double Width, double Height) {
    return get_pool().getFlagged(X, Y, Width, Height);
}

std::shared_ptr<TovRect> TovRect::weak(double X, double Y, double Width, double Height) {
    std::shared_ptr<TovRect> rect = get(X, Y, Width, Height);
    // This mark is what putWeak tests: the first method here that takes the rectangle as an
    // argument hands it back, so the caller must not keep using it.
    rect->_weak = true;
    return rect;
}

namespace {
// The near edge of one axis moves to v and the far edge stays where it was.
double moveNearEdge(double& start, double& extent, double v) {
    // The extent must change first, while start still holds the old edge. With x = 10 and width =
    // 20, set_left(15) gives width 15 and the right edge stays at 30; in the other order the
    // difference would be 0 and the right edge would move.
    extent -= v - start;
    start = v;
    return v;
}
// The far edge moves to v and the near edge stays.
double moveFarEdge(double start, double& extent, double v) {
    // A v before start gives a negative extent; nothing clamps it.
    extent = v - start;
    return v;
}
}  // namespace

double TovRect::set_left(double value) { return moveNearEdge(x, width, value); }

double TovRect::set_right(double value) { return moveFarEdge(x, width, value); }

double TovRect::set_top(double value) { return moveNearEdge(y, height, value); }

double TovRect::set_bottom(double value) { return moveFarEdge(y, height, value); }

void TovRect::put() { get_pool().putFlagged(*this); }

void TovRect::putWeak() {
    // Does nothing for an ordinary rectangle, which lets every method call it on its argument
    // without checking who owns it.
    if (_weak) put();
}

TovRect& TovRect::setSize(double Width, double Height) {
    width = Width;
    height = Height;
    return *this;
}

TovRect& TovRect::setPosition(double X, double Y) {
    x = X;
    y = Y;
    return *this;
}

TovRect& TovRect::set(double X, double Y, double Width, double Height) {
    x = X;
    y = Y;
    width = Width;
    height = Height;
    return *this;
}

TovRect& TovRect::setSpan(double minX, double minY, double maxX, double maxY) {
    return set(minX, minY, maxX - minX, maxY - minY);
}

TovRect& TovRect::copyFrom(TovRect& rect) {
    set(rect.x, rect.y, rect.width, rect.height);
    // Only after set has read the four fields, since a pooled rectangle may be reused once handed
    // back.
    rect.putWeak();
    return *this;
}

TovRect& TovRect::copyTo(TovRect& rect) {
    rect.set(x, y, width, height);
    rect.putWeak();
    return rect;
}

TovRect& TovRect::copyFromFlash(const platform::geom::Rectangle& rect) {
    return set(rect.x, rect.y, rect.width, rect.height);
}

platform::geom::Rectangle& TovRect::copyToFlash(platform::geom::Rectangle& rect) const {
    return rect.setTo(x, y, width, height);
}

platform::geom::Rectangle TovRect::copyToFlash() const { return platform::geom::Rectangle(x, y, width, height); }

bool TovRect::overlaps(TovRect& rect) {
    bool result = rect.x + rect.width > x && x + width > rect.x && rect.y + rect.height > y && y + height > rect.y;
    rect.putWeak();
    return result;
}

bool TovRect::containsPoint(TovPoint& point) {
    bool result = TovMath::pointInTovRect(point.get_x(), point.get_y(), *this);
    point.putWeak();
    return result;
}

// Spans the outermost edges of both. An empty rectangle still counts as a position: (0, 0, 0, 0)
// joined with (10, 10, 5, 5) gives (0, 0, 15, 15).
TovRect& TovRect::unionRect(TovRect& rect) {
    double minX = minOf(x, rect.x);
    double minY = minOf(y, rect.y);
    double maxX = maxOf(x + width, rect.x + rect.width);
    double maxY = maxOf(y + height, rect.y + rect.height);
    rect.putWeak();
    return setSpan(minX, minY, maxX, maxY);
}

// Position and size are converted separately, so the right edge is not itself rounded: floor turns
// x = 1.6, width = 1.6 (right edge 3.2) into x = 1, width = 1 (right edge 2).
TovRect& TovRect::roundEach(int32_t (*toInt)(double)) { return set(toInt(x), toInt(y), toInt(width), toInt(height)); }

TovRect& TovRect::floor() { return roundEach(runtime::floorInt); }

TovRect& TovRect::ceil() { return roundEach(runtime::ceilInt); }

TovRect& TovRect::round() { return roundEach(runtime::roundInt); }

// The points may be any two opposite corners: (5, 1) and (2, 8) give x = 2, y = 1, width = 3,
// height = 7.
TovRect& TovRect::fromTwoPoints(TovPoint& point1, TovPoint& point2) {
    double minX = minOf(point1.get_x(), point2.get_x());
    double minY = minOf(point1.get_y(), point2.get_y());
    double maxX = maxOf(point1.get_x(), point2.get_x());
    double maxY = maxOf(point1.get_y(), point2.get_y());
    point1.putWeak();
    point2.putWeak();
    return setSpan(minX, minY, maxX, maxY);
}

TovRect& TovRect::unionWithPoint(TovPoint& point) {
    double minX = minOf(x, point.get_x());
    double minY = minOf(y, point.get_y());
    double maxX = maxOf(x + width, point.get_x());
    double maxY = maxOf(y + height, point.get_y());
    point.putWeak();
    return setSpan(minX, minY, maxX, maxY);
}

TovRect& TovRect::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

void TovRect::destroy() {}

// Each field may differ by up to EPSILON; a NaN in any field makes the result false.
bool TovRect::equals(TovRect& rect) {
    bool result = std::fabs(x - rect.x) <= TovMath::EPSILON && std::fabs(y - rect.y) <= TovMath::EPSILON &&
                  std::fabs(width - rect.width) <= TovMath::EPSILON &&
                  std::fabs(height - rect.height) <= TovMath::EPSILON;
    rect.putWeak();
    return result;
}

std::shared_ptr<TovRect> TovRect::intersection(TovRect& rect) {
    double x0 = rect.x > x ? rect.x : x;
    double x1 = rect.x + rect.width < x + width ? rect.x + rect.width : x + width;
    // Strict, so touching edges count as no overlap. Spans 0 to 10 and 5 to 20 give x0 = 5, x1 =
    // 10 and width 5; spans 0 to 10 and 10 to 20 give 10 < 10 and fall through to the zero
    // rectangle.
    if (x0 < x1) {
        double y0 = rect.y > y ? rect.y : y;
        double y1 = rect.y + rect.height < y + height ? rect.y + rect.height : y + height;
        if (y0 < y1) {
            // The edges are already in locals, so the result is right even if the pool gives this
            // same object to the get below.
            rect.putWeak();
            return get(x0, y0, x1 - x0, y1 - y0);
        }
    }
    rect.putWeak();
    return get(0, 0, 0, 0);
}

std::string TovRect::toString() const {
    return util::TovStringUtil::getDebugString({util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y),
                                                util::LabelValuePair::weak("w", width),
                                                util::LabelValuePair::weak("h", height)});
}

}  // namespace tovrina::math
