#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tovrina/util/ITovPooled.h"
#include "tovrina/util/TovPool.h"

namespace platform::geom {
class Point;
class Matrix;
}  // namespace platform::geom

namespace tovrina::math {

class TovRect;
class TovPoint;

using TovPool_tovrina_math_TovPoint = util::TovPool<TovPoint>;

// The engine's pooled 2-D point. Take one with get() (yours until you put() it) or weak() (handed
// back by the first operation that consumes it). Every write of x and y goes through the virtual
// set_x/set_y so that subclasses observe each change; read them with get_x()/get_y().
// Points are shared objects: a point that is not owned by a shared_ptr (a plain member or a stack
// value) is never pooled, and put() leaves it alone.
class TovPoint : public util::ITovPooled, public std::enable_shared_from_this<TovPoint> {
public:
    bool _weak = false;
    bool _inPool = false;

    explicit TovPoint(double X = 0, double Y = 0);
    ~TovPoint() override = default;
    TovPoint(const TovPoint&) = delete;
    TovPoint& operator=(const TovPoint&) = delete;

    static TovPool_tovrina_math_TovPoint& get_pool();
    static std::shared_ptr<TovPoint> get(double X = 0, double Y = 0);
    static std::shared_ptr<TovPoint> weak(double X = 0, double Y = 0);

    double get_x() const { return x_; }
    double get_y() const { return y_; }
    virtual double set_x(double value);
    virtual double set_y(double value);

    void put() override;
    void putWeak();
    virtual TovPoint& set(double X = 0, double Y = 0);
    TovPoint& add(double X = 0, double Y = 0);
    TovPoint& addPoint(TovPoint& point);
    TovPoint& subtract(double X = 0, double Y = 0);
    TovPoint& subtractPoint(TovPoint& point);
    virtual TovPoint& scale(double factor);
    TovPoint& copyFrom(TovPoint& point);
    // Writes this point into `point`, or into a new pooled point (owned by the caller) when null.
    std::shared_ptr<TovPoint> copyTo(std::shared_ptr<TovPoint> point = nullptr);
    TovPoint& copyFromFlash(const platform::geom::Point& point);
    platform::geom::Point& copyToFlash(platform::geom::Point& point) const;
    platform::geom::Point copyToFlash() const;
    platform::geom::Point& addToFlash(platform::geom::Point& point) const;
    platform::geom::Point& subtractFromFlash(platform::geom::Point& point) const;
    bool inCoords(double left, double top, double width, double height) const;
    bool inRect(const TovRect& rect) const;
    double distanceTo(TovPoint& point);
    TovPoint& floor();
    TovPoint& ceil();
    TovPoint& round();
    // Turns about the pivot by degrees (clockwise on screen), with the fast sine and cosine.
    TovPoint& rotate(TovPoint& pivot, double angle);
    // Direction to the point in degrees: 0 up, 90 right, within (-180, 180]; a fast approximation.
    double angleBetween(TovPoint& point);
    bool equals(TovPoint& point);
    void destroy() override;
    TovPoint& transform(const platform::geom::Matrix& matrix);
    std::string toString() const;

protected:
    double x_ = 0;
    double y_ = 0;

private:
    // Each coordinate through one of the Float-to-Int conversions, written back through the setters.
    TovPoint& roundEach(int32_t (*toInt)(double));
};

}  // namespace tovrina::math
