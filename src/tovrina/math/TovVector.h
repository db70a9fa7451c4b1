/*
 * Declares a vector type that extends the pooled point with lengths, angles, products and
 * collision helpers. Plain accessors compute from the two stored components on each call, so there
 * is no cached length or angle to keep in step. Methods returning a reference change and return
 * the vector itself, whereas those returning a shared pointer fill or create a separate result.
 */
#pragma once

#include <memory>

#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovPool.h"

namespace tovrina::math {

// Declared ahead so that the pool alias can name the class before its definition, which uses that
// alias.
class TovVector;
using TovPool_tovrina_math_TovVector = util::TovPool<TovVector>;

// A pooled point with vector algebra. Results marked "new" are taken from the vector pool and owned
// by the caller; an omitted result vector is taken from the pool. Operations that use the scratch
// vectors (dotProdWithNormalizing, ratio and both intersections, bounceWithFriction) overwrite them.
class TovVector : public TovPoint {
public:
    // Limit for single components, as in isZero.
    static constexpr double EPSILON = 1e-7;
    // Limit for products of two components, such as dot products and squared lengths, hence 1e-14.
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

    explicit TovVector(double X = 0, double Y = 0) : TovPoint(X, Y) {}

    static TovPool_tovrina_math_TovVector& get_pool();
    static std::shared_ptr<TovVector> get(double X = 0, double Y = 0);
    // These three are shared by every caller: copy a value out before calling anything that may
    // reuse the same one.
    static TovVector& _vector1();
    static TovVector& _vector2();
    static TovVector& _vector3();

    // Returns the object to the vector pool rather than the point pool, also when called through a
    // point reference.
    void put() override;
    // Narrows the return type to TovVector, so that vector methods can be chained after it.
    TovVector& set(double X = 0, double Y = 0) override;
    TovVector& scale(double factor) override;
    void destroy() override;

    double get_dx() const;
    double get_dy() const;
    double get_length() const;
    double set_length(double l);
    double get_lengthSquared() const;
    double get_degrees() const;
    double set_degrees(double degs);
    double get_radians() const;
    double set_radians(double rads);
    // The r pair gives the components of rightNormal and the l pair those of leftNormal, without
    // taking a vector from the pool.
    double get_rx() const { return -y_; }
    double get_ry() const { return x_; }
    double get_lx() const { return y_; }
    double get_ly() const { return -x_; }

    std::shared_ptr<TovVector> scaleNew(double k);
    std::shared_ptr<TovVector> addNew(TovVector& v);
    std::shared_ptr<TovVector> subtractNew(TovVector& v);
    double dotProduct(const TovVector& v) const;
    double dotProdWithNormalizing(const TovVector& v) const;
    bool isPerpendicular(const TovVector& v) const;
    double crossProductLength(const TovVector& v) const;
    bool isParallel(const TovVector& v) const;
    bool isZero() const;
    TovVector& zero();
    TovVector& normalize();
    bool isNormalized() const;
    TovVector& rotateByRadians(double rads);
    TovVector& rotateByDegrees(double degs);
    // Sine first, unlike TovMatrix::rotateWithTrig.
    TovVector& rotateWithTrig(double sin, double cos);
    std::shared_ptr<TovVector> rightNormal(std::shared_ptr<TovVector> vec = nullptr) const;
    std::shared_ptr<TovVector> leftNormal(std::shared_ptr<TovVector> vec = nullptr) const;
    TovVector& negate();
    std::shared_ptr<TovVector> negateNew();
    std::shared_ptr<TovVector> projectTo(const TovVector& v, std::shared_ptr<TovVector> proj = nullptr) const;
    std::shared_ptr<TovVector> projectToNormalized(const TovVector& v, std::shared_ptr<TovVector> proj = nullptr) const;
    double perpProduct(const TovVector& v) const;
    // The parameter t where the line a + t * this meets the line through b along v; NaN when parallel.
    double ratio(TovVector& a, TovVector& b, const TovVector& v) const;
    std::shared_ptr<TovVector> findIntersection(TovVector& a, TovVector& b, const TovVector& v,
                                                std::shared_ptr<TovVector> intersection = nullptr) const;
    // Unlike findIntersection, v is not const here, because it also serves as the vector on which
    // ratio is called.
    std::shared_ptr<TovVector> findIntersectionInBounds(TovVector& a, TovVector& b, TovVector& v,
                                                        std::shared_ptr<TovVector> intersection = nullptr);
    TovVector& truncate(double max);
    double radiansBetween(const TovVector& v) const;
    double degreesBetween(const TovVector& v) const;
    int32_t sign(const TovVector& a, const TovVector& b) const;
    double dist(const TovVector& v) const;
    double distSquared(const TovVector& v) const;
    TovVector& bounce(const TovVector& normal, double bounceCoeff = 1);
    // With the default friction of 0, all motion along the surface is lost and only the rebound
    // remains.
    TovVector& bounceWithFriction(const TovVector& normal, double bounceCoeff = 1, double friction = 0);
    bool isValid() const;
    // With no argument the copy comes from the pool and belongs to the caller; otherwise vec is
    // overwritten and returned.
    std::shared_ptr<TovVector> clone(std::shared_ptr<TovVector> vec = nullptr) const;

private:
    static std::shared_ptr<TovVector> provide(std::shared_ptr<TovVector> vec);
};

}  // namespace tovrina::math
