/*
 * Implements two-dimensional vector algebra on top of a point: length and angle, rotation,
 * projection, line intersection and bouncing. Methods that change the vector write through set_x
 * and set_y and return it, while those that produce a vector fill the one passed in or take one
 * from the pool through provide. Three scratch vectors are shared by the whole program, so their
 * contents last only until the next method that uses them. Near-zero vectors have no usable
 * direction, and isZero guards several of the divisions and angles.
 */
#include "tovrina/math/TovVector.h"

#include <cmath>
#include <numbers>

#include "runtime/Numbers.h"

namespace tovrina::math {

TovPool_tovrina_math_TovVector& TovVector::get_pool() {
    static TovPool_tovrina_math_TovVector pool;
    return pool;
}

std::shared_ptr<TovVector> TovVector::get(double X, double Y) { return get_pool().getFlagged(X, Y); }

namespace {
// One scratch vector per N, made on first use and kept for the whole run.
template <int N>
TovVector& scratch() {
    static const std::shared_ptr<TovVector> v = std::make_shared<TovVector>();
    return *v;
}
}  // namespace

TovVector& TovVector::_vector1() { return scratch<1>(); }

TovVector& TovVector::_vector2() { return scratch<2>(); }

TovVector& TovVector::_vector3() { return scratch<3>(); }

// Every optional result argument passes through here, so a null one becomes a pooled vector that
// the caller must put back.
std::shared_ptr<TovVector> TovVector::provide(std::shared_ptr<TovVector> vec) { return vec ? vec : get(0, 0); }

// Vectors never set `_weak`, so put leaves it alone.
void TovVector::put() { get_pool().putFlagged(*this, false); }

TovVector& TovVector::set(double X, double Y) {
    set_x(X);
    set_y(Y);
    return *this;
}

TovVector& TovVector::scale(double factor) {
    TovPoint::scale(factor);
    return *this;
}

void TovVector::destroy() {}

// The x part of the unit vector; the zero check avoids dividing by a zero length.
double TovVector::get_dx() const { return isZero() ? 0 : x_ / get_length(); }

double TovVector::get_dy() const { return isZero() ? 0 : y_ / get_length(); }

double TovVector::get_length() const { return std::sqrt(get_lengthSquared()); }

double TovVector::set_length(double l) {
    if (!isZero()) {
        // The angle is taken before either write, because it needs both old components. A length
        // of 10 turns (3, 4) into (6, 8); a negative length reverses the direction. A near-zero
        // vector is left as it is, though l is still returned.
        double a = std::atan2(y_, x_);
        set_x(std::cos(a) * l);
        set_y(l * std::sin(a));
    }
    return l;
}

double TovVector::get_lengthSquared() const { return x_ * x_ + y_ * y_; }

double TovVector::get_degrees() const { return get_radians() * (180 / std::numbers::pi); }

double TovVector::set_degrees(double degs) {
    set_radians((std::numbers::pi / 180) * degs);
    return degs;
}

double TovVector::get_radians() const { return isZero() ? 0 : std::atan2(y_, x_); }

double TovVector::set_radians(double rads) {
    // Read first, since set_x changes the length. An exactly zero vector stays zero, so the angle
    // is not remembered.
    double l = get_length();
    set_x(std::cos(rads) * l);
    set_y(l * std::sin(rads));
    return rads;
}

std::shared_ptr<TovVector> TovVector::scaleNew(double k) {
    std::shared_ptr<TovVector> v = clone();
    v->scale(k);
    return v;
}

std::shared_ptr<TovVector> TovVector::addNew(TovVector& v) {
    std::shared_ptr<TovVector> out = clone();
    out->addPoint(v);
    return out;
}

std::shared_ptr<TovVector> TovVector::subtractNew(TovVector& v) {
    std::shared_ptr<TovVector> out = clone();
    out->subtractPoint(v);
    return out;
}

double TovVector::dotProduct(const TovVector& v) const { return x_ * v.x_ + y_ * v.y_; }

double TovVector::dotProdWithNormalizing(const TovVector& v) const {
    // Works on a copy so that v keeps its length. The result is the signed length of this vector
    // along v, and for an exactly zero v it is x_, because normalize then yields (1, 0). Passing
    // _vector1 itself as v would normalize it in place.
    TovVector& normalized = _vector1();
    normalized.set(v.x_, v.y_);
    normalized.normalize();
    return dotProduct(normalized);
}

// The limit applies to the raw dot product, which grows with both lengths, so the angle tolerated
// depends on how long the vectors are.
bool TovVector::isPerpendicular(const TovVector& v) const { return std::fabs(dotProduct(v)) < EPSILON_SQUARED; }

double TovVector::crossProductLength(const TovVector& v) const { return x_ * v.y_ - y_ * v.x_; }

bool TovVector::isParallel(const TovVector& v) const { return std::fabs(crossProductLength(v)) < EPSILON_SQUARED; }

bool TovVector::isZero() const { return std::fabs(x_) < EPSILON && std::fabs(y_) < EPSILON; }

TovVector& TovVector::zero() {
    set_y(0);
    set_x(0);
    return *this;
}

TovVector& TovVector::normalize() {
    if (isZero()) {
        // There is no direction to keep, so the x axis is used; y_ is left alone, being below
        // EPSILON already.
        set_x(1);
        return *this;
    }
    scale(1 / get_length());
    return *this;
}

bool TovVector::isNormalized() const { return std::fabs(x_ * x_ + y_ * y_ - 1) < EPSILON_SQUARED; }

TovVector& TovVector::rotateByRadians(double rads) {
    double s = std::sin(rads);
    double c = std::cos(rads);
    // Both old components are needed for the second write, after set_x has replaced x_. A quarter
    // turn takes (1, 0) to (0, 1), up to rounding.
    double ox = x_;
    double oy = y_;
    set_x(c * ox - oy * s);
    set_y(oy * c + ox * s);
    return *this;
}

TovVector& TovVector::rotateByDegrees(double degs) { return rotateByRadians((std::numbers::pi / 180) * degs); }

TovVector& TovVector::rotateWithTrig(double sin, double cos) {
    double ox = x_;
    double oy = y_;
    set_x(ox * cos - sin * oy);
    set_y(ox * sin + cos * oy);
    return *this;
}

std::shared_ptr<TovVector> TovVector::rightNormal(std::shared_ptr<TovVector> vec) const {
    // Computed before vec is written, so vec may be this same vector.
    double nx = -y_;
    double ny = x_;
    vec = provide(std::move(vec));
    vec->set(nx, ny);
    return vec;
}

std::shared_ptr<TovVector> TovVector::leftNormal(std::shared_ptr<TovVector> vec) const {
    double nx = y_;
    double ny = -x_;
    vec = provide(std::move(vec));
    vec->set(nx, ny);
    return vec;
}

TovVector& TovVector::negate() {
    set_x(x_ * -1);
    set_y(y_ * -1);
    return *this;
}

std::shared_ptr<TovVector> TovVector::negateNew() {
    std::shared_ptr<TovVector> v = clone();
    v->negate();
    return v;
}

std::shared_ptr<TovVector> TovVector::projectTo(const TovVector& v, std::shared_ptr<TovVector> proj) const {
    double d = dotProduct(v);
    // Dividing by the squared length makes the length of v irrelevant: (3, 4) onto (2, 0) gives d
    // = 6, s = 4 and the result (3, 0). An exactly zero v gives NaN.
    double s = v.x_ * v.x_ + v.y_ * v.y_;
    double px = d * v.x_ / s;
    double py = d * v.y_ / s;
    proj = provide(std::move(proj));
    proj->set(px, py);
    return proj;
}

// Skips the division, so v must have length 1; with (2, 0) instead of a unit vector, (3, 4) would
// give (12, 0) rather than (3, 0).
std::shared_ptr<TovVector> TovVector::projectToNormalized(const TovVector& v, std::shared_ptr<TovVector> proj) const {
    double d = dotProduct(v);
    double px = d * v.x_;
    double py = d * v.y_;
    proj = provide(std::move(proj));
    proj->set(px, py);
    return proj;
}

// The negative of crossProductLength; ratio divides two of these, so the sign cancels there.
double TovVector::perpProduct(const TovVector& v) const { return y_ * v.x_ - x_ * v.y_; }

double TovVector::ratio(TovVector& a, TovVector& b, const TovVector& v) const {
    if (std::fabs(x_ * v.y_ - y_ * v.x_) < EPSILON_SQUARED || x_ * x_ + y_ * y_ < EPSILON_SQUARED ||
        v.x_ * v.x_ + v.y_ * v.y_ < EPSILON_SQUARED) {
        return NAN;
    }
    // Holds b - a. Neither a nor v may be _vector1, which is overwritten here. For this = (10, 0),
    // a = (0, 0), b = (4, -5), v = (0, 10), the quotient is -40 / -100 = 0.4.
    TovVector& d = _vector1();
    d.set(b.x_, b.y_);
    d.subtractPoint(a);
    return d.perpProduct(v) / perpProduct(v);
}

std::shared_ptr<TovVector> TovVector::findIntersection(TovVector& a, TovVector& b, const TovVector& v,
                                                       std::shared_ptr<TovVector> intersection) const {
    double t = ratio(a, b, v);
    intersection = provide(std::move(intersection));
    // NaN in both components is the signal for no single crossing point; isValid is false for it.
    if (std::isnan(t)) {
        intersection->set(NAN, NAN);
    } else {
        intersection->set(a.x_ + x_ * t, a.y_ + y_ * t);
    }
    return intersection;
}

std::shared_ptr<TovVector> TovVector::findIntersectionInBounds(TovVector& a, TovVector& b, TovVector& v,
                                                               std::shared_ptr<TovVector> intersection) {
    intersection = provide(std::move(intersection));
    double t1 = ratio(a, b, v);
    double t2 = v.ratio(b, a, *this);
    // Treats this from a and v from b as segments. Each start point is excluded and each end point
    // included, so a crossing exactly at a or b is reported as NaN. The example at ratio gives t1
    // = 0.4 and t2 = 0.5, hence (4, 0).
    if (!std::isnan(t1) && !std::isnan(t2) && t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1) {
        intersection->set(a.x_ + x_ * t1, a.y_ + y_ * t1);
    } else {
        intersection->set(NAN, NAN);
    }
    return intersection;
}

TovVector& TovVector::truncate(double max) {
    double l = get_length();
    // Shortens only when the length exceeds max. A NaN max is passed on and spoils the vector, and
    // a negative max reverses it.
    set_length((!std::isnan(max) && !(l > max)) ? l : max);
    return *this;
}

double TovVector::radiansBetween(const TovVector& v) const {
    // Lies between 0 and pi and says nothing about the turning direction; a zero-length vector
    // gives NaN.
    return std::acos(dotProduct(v) / (v.get_length() * get_length()));
}

double TovVector::degreesBetween(const TovVector& v) const { return radiansBetween(v) * (180 / std::numbers::pi); }

int32_t TovVector::sign(const TovVector& a, const TovVector& b) const {
    // Takes all three vectors as points and tells on which side of the line from a to b this one
    // lies. For (0, 0) with a = (1, 0) and b = (0, 1) it is 1; swapping a and b gives -1, and 0
    // means exactly in line.
    double c = (a.x_ - x_) * (b.y_ - y_) - (a.y_ - y_) * (b.x_ - x_);
    if (c == 0) return 0;
    return runtime::roundInt(c / std::fabs(c));
}

double TovVector::dist(const TovVector& v) const { return std::sqrt(distSquared(v)); }

double TovVector::distSquared(const TovVector& v) const {
    double dx = v.x_ - x_;
    double dy = v.y_ - y_;
    return dx * dx + dy * dy;
}

TovVector& TovVector::bounce(const TovVector& normal, double bounceCoeff) {
    // The normal must have length 1. For (3, -4) on normal (0, 1), a coefficient of 1 gives d = -8
    // and the mirrored (3, 4); a coefficient of 0 leaves (3, 0).
    double d = (1 + bounceCoeff) * dotProduct(normal);
    set_x(x_ - d * normal.x_);
    set_y(y_ - d * normal.y_);
    return *this;
}

TovVector& TovVector::bounceWithFriction(const TovVector& normal, double bounceCoeff, double friction) {
    TovVector& right = _vector3();
    TovVector& along = _vector1();
    TovVector& against = _vector2();
    right.set(-normal.y_, normal.x_);
    double d1 = dotProduct(right);
    along.set(d1 * right.x_, d1 * right.y_);
    double d2 = dotProduct(normal);
    against.set(d2 * normal.x_, d2 * normal.y_);
    // The part along the surface is multiplied by friction, so 1 keeps it whole and 0 stops it.
    // For (3, -4) on normal (0, 1) with both factors 0.5 the result is (1.5, 2).
    set_x(-against.x_ * bounceCoeff + along.x_ * friction);
    set_y(-against.y_ * bounceCoeff + along.y_ * friction);
    return *this;
}

bool TovVector::isValid() const { return std::isfinite(x_) && std::isfinite(y_); }

std::shared_ptr<TovVector> TovVector::clone(std::shared_ptr<TovVector> vec) const {
    vec = provide(std::move(vec));
    vec->set_x(x_);
    vec->set_y(y_);
    return vec;
}

}  // namespace tovrina::math
