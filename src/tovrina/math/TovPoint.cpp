/*
 * Implements the pooled point: arithmetic, copying, rounding, rotation and measuring on one
 * coordinate pair. Changes are written through the virtual set_x and set_y, so a subclass sees x
 * change before y. Operations that take another TovPoint by reference read what they need from it
 * and then call putWeak, which returns a weak point to the pool and leaves other points with their
 * owner. A caller must therefore not use a weak point again after passing it to such an operation.
 */
#include "tovrina/math/TovPoint.h"

#include <cmath>
#include <numbers>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/FieldRegistry.h"
#include "runtime/Numbers.h"
#include "tovrina/math/TovCallbackPoint.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/math/TovVector.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::math {

namespace {
// x and y for writes by name (tweens): a property write, through the virtual setters.
bool registerFields() {
    runtime::FieldRegistry::add<TovPoint>()
        .accessor(
            "x", [](TovPoint& p) { return p.get_x(); }, [](TovPoint& p, double v) { p.set_x(v); })
        .accessor(
            "y", [](TovPoint& p) { return p.get_y(); }, [](TovPoint& p, double v) { p.set_y(v); });
    runtime::FieldRegistry::add<TovCallbackPoint, TovPoint>();
    runtime::FieldRegistry::add<TovVector, TovPoint>();
    return true;
}
}  // namespace

TovPoint::TovPoint(double X, double Y) {
    // A function-local static runs the registration once, when the first point of any kind is
    // constructed, so the fields are known by name before a point exists to be written to.
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
    // Only TovPoint's own set can run here; subclasses start from the origin with their hooks empty.
    TovPoint::set(X, Y);
}

TovPool_tovrina_math_TovPoint& TovPoint::get_pool() {
    static TovPool_tovrina_math_TovPoint pool;
    return pool;
}

std::shared_ptr<TovPoint> TovPoint::get(double X, double Y) { return get_pool().getFlagged(X, Y); }

std::shared_ptr<TovPoint> TovPoint::weak(double X, double Y) {
    std::shared_ptr<TovPoint> point = get(X, Y);
    // The flag is the only difference from get(): it lets the first consuming operation release
    // the point through putWeak, without the caller calling put().
    point->_weak = true;
    return point;
}

double TovPoint::set_x(double value) {
    x_ = value;
    return value;
}

double TovPoint::set_y(double value) {
    y_ = value;
    return value;
}

void TovPoint::put() { get_pool().putFlagged(*this); }

void TovPoint::putWeak() {
    // The test lets consuming operations call this unconditionally on whatever point they were
    // given.
    if (_weak) put();
}

TovPoint& TovPoint::set(double X, double Y) {
    set_x(X);
    set_y(Y);
    return *this;
}

TovPoint& TovPoint::add(double X, double Y) {
    set_x(x_ + X);
    set_y(y_ + Y);
    return *this;
}

TovPoint& TovPoint::addPoint(TovPoint& point) {
    set_x(x_ + point.x_);
    set_y(y_ + point.y_);
    // Released only after both coordinates have been read, because the pool may hand the point out
    // again.
    point.putWeak();
    return *this;
}

TovPoint& TovPoint::subtract(double X, double Y) {
    set_x(x_ - X);
    set_y(y_ - Y);
    return *this;
}

TovPoint& TovPoint::subtractPoint(TovPoint& point) {
    set_x(x_ - point.x_);
    set_y(y_ - point.y_);
    point.putWeak();
    return *this;
}

TovPoint& TovPoint::scale(double factor) {
    set_x(x_ * factor);
    set_y(y_ * factor);
    return *this;
}

TovPoint& TovPoint::copyFrom(TovPoint& point) {
    set_x(point.x_);
    set_y(point.y_);
    point.putWeak();
    return *this;
}

std::shared_ptr<TovPoint> TovPoint::copyTo(std::shared_ptr<TovPoint> point) {
    // The replacement comes from get() and not weak(), so it stays with the caller until put() is
    // called.
    if (!point) point = get();
    point->set_x(x_);
    point->set_y(y_);
    return point;
}

TovPoint& TovPoint::copyFromFlash(const platform::geom::Point& point) {
    set_x(point.x);
    set_y(point.y);
    return *this;
}

platform::geom::Point& TovPoint::copyToFlash(platform::geom::Point& point) const {
    point.x = x_;
    point.y = y_;
    return point;
}

platform::geom::Point TovPoint::copyToFlash() const { return platform::geom::Point(x_, y_); }

platform::geom::Point& TovPoint::addToFlash(platform::geom::Point& point) const {
    point.x += x_;
    point.y += y_;
    return point;
}

platform::geom::Point& TovPoint::subtractFromFlash(platform::geom::Point& point) const {
    point.x -= x_;
    point.y -= y_;
    return point;
}

bool TovPoint::inCoords(double left, double top, double width, double height) const {
    return TovMath::pointInCoordinates(x_, y_, left, top, width, height);
}

bool TovPoint::inRect(const TovRect& rect) const { return TovMath::pointInTovRect(x_, y_, rect); }

double TovPoint::distanceTo(TovPoint& point) {
    double dx = x_ - point.x_;
    double dy = y_ - point.y_;
    point.putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

TovPoint& TovPoint::roundEach(int32_t (*toInt)(double)) {
    // The conversion yields a 32-bit integer, so a coordinate has to fit that range to keep its
    // value.
    set_x(toInt(x_));
    set_y(toInt(y_));
    return *this;
}

TovPoint& TovPoint::floor() { return roundEach(runtime::floorInt); }

TovPoint& TovPoint::ceil() { return roundEach(runtime::ceilInt); }

TovPoint& TovPoint::round() { return roundEach(runtime::roundInt); }

TovPoint& TovPoint::rotate(TovPoint& pivot, double angle) {
    double radians = (std::numbers::pi / 180) * angle;
    double sin = TovMath::fastSin(radians);
    double cos = TovMath::fastCos(radians);
    // Both offsets are taken before set_x changes this point; otherwise the new y would be
    // computed from the new x. Turning (1, 0) by 90 degrees about the origin has sine 1 and cosine
    // 0 and gives (0, 1), up to the error of the fast functions.
    double dx = x_ - pivot.x_;
    double dy = y_ - pivot.y_;
    set_x(pivot.x_ + (cos * dx - sin * dy));
    set_y(cos * dy + sin * dx + pivot.y_);
    pivot.putWeak();
    return *this;
}

double TovPoint::angleBetween(TovPoint& point) {
    double dx = point.x_ - x_;
    double dy = point.y_ - y_;
    double result = 0;
    // Skipping coincident points avoids 0 / 0 below and leaves their angle at 0. Once either
    // difference is nonzero, both divisors are positive in the branch that uses them.
    if (dx != 0 || dy != 0) {
        const double c = std::numbers::pi * 0.25;
        double ay = std::fabs(dy);
        // Approximates the arctangent with a ratio that is linear in each quadrant, for the upper
        // half of the sign range; the next line restores the sign of dy. Straight right (1, 0)
        // gives c - c = 0, straight left (-1, 0) gives 3c + c = pi.
        double a = dx >= 0 ? c - c * ((dx - ay) / (dx + ay)) : 3 * c - c * ((dx + ay) / (ay - dx));
        if (dy < 0) a = -a;
        double deg = a * (180 / std::numbers::pi);
        // Moves zero from right to up and folds the result into (-180, 180]. Right is 0 + 90 = 90,
        // up is -90 + 90 = 0, and left is 180 - 270 = -90.
        result = deg > 90 ? deg - 270 : deg + 90;
    }
    point.putWeak();
    return result;
}

bool TovPoint::equals(TovPoint& point) {
    bool result = false;
    // The tolerance applies to each axis separately, not to the distance between the points.
    if (std::fabs(x_ - point.x_) <= TovMath::EPSILON) result = std::fabs(y_ - point.y_) <= TovMath::EPSILON;
    point.putWeak();
    return result;
}

void TovPoint::destroy() {}

TovPoint& TovPoint::transform(const platform::geom::Matrix& m) {
    // Both results are computed from the old coordinates before anything is written. The virtual
    // set then stores them, so a callback point also reports its X-and-Y change.
    double nx = m.a * x_ + m.c * y_ + m.tx;
    double ny = m.b * x_ + m.d * y_ + m.ty;
    set(nx, ny);
    return *this;
}

std::string TovPoint::toString() const {
    return util::TovStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x_), util::LabelValuePair::weak("y", y_)});
}

}  // namespace tovrina::math
