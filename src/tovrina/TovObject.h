#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/TovBasic.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovAxes.h"

namespace tovrina {

class TovCamera;
namespace util {
class TovPath;
}

// An object with a place in the world: position, size, angle, linear and angular motion, mass,
// elasticity, immovability, health and the three direction masks collision works with.
//
// Construction is two-phase: the C++ constructor stores the defaults, then `init` runs the part
// that calls virtual operations (the four size and position setters, then `initVars`), so a
// subclass's overrides run. `create` does both; subclasses call `init` from their own factory.
class TovObject : public TovBasic {
public:
    using SeparateCallback = std::function<bool(TovObject*, TovObject*)>;
    // Tweens find the numeric fields by name (runtime::FieldRegistry), those of TovBasic included.
    using FieldClass = TovObject;

    static bool defaultPixelPerfectPosition;
    static double SEPARATE_BIAS;
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;
    // Scratch rectangles of computeOverlapX/Y, overwritten by every call.
    static std::shared_ptr<math::TovRect> _firstSeparateTovRect;
    static std::shared_ptr<math::TovRect> _secondSeparateTovRect;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::optional<bool> pixelPerfectRender;
    bool pixelPerfectPosition = true;
    double angle = 0;
    bool moves = true;
    bool immovable = false;
    std::shared_ptr<math::TovPoint> scrollFactor;
    std::shared_ptr<math::TovPoint> velocity;
    std::shared_ptr<math::TovPoint> acceleration;
    std::shared_ptr<math::TovPoint> drag;
    std::shared_ptr<math::TovPoint> maxVelocity;
    std::shared_ptr<math::TovPoint> last;
    double mass = 1;
    double elasticity = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    double health = 1;
    int32_t touching = NONE;
    int32_t wasTouching = NONE;
    int32_t allowCollisions = ANY;
    bool collisonXDrag = true;
    std::shared_ptr<math::TovPoint> _point;
    std::shared_ptr<math::TovRect> _rect;
    // The path that steers the object while it is active; set through set_path.
    std::shared_ptr<util::TovPath> path;

    static std::shared_ptr<TovObject> create(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    ~TovObject() override;

    // TovBasic's operations that the object changes.
    void destroy() override;
    void update(double elapsed) override;

    virtual void initVars();
    virtual bool overlaps(TovBasic* objectOrGroup, bool inScreenSpace = false,
                          const std::shared_ptr<TovCamera>& camera = nullptr);
    virtual bool overlapsAt(double X, double Y, TovBasic* objectOrGroup, bool inScreenSpace = false,
                            const std::shared_ptr<TovCamera>& camera = nullptr);
    virtual bool overlapsPoint(math::TovPoint& point, bool inScreenSpace = false,
                               const std::shared_ptr<TovCamera>& camera = nullptr);
    virtual void reset(double X, double Y);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double set_width(double value);
    virtual double set_height(double value);
    virtual double get_width() const;
    virtual double get_height() const;
    virtual bool set_solid(bool value);
    virtual double set_angle(double value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    virtual std::optional<bool> set_pixelPerfectRender(std::optional<bool> value);
    virtual int32_t set_allowCollisions(int32_t value);
    // Attaches a path (or none): the old path lets go of the object, the new one takes it.
    std::shared_ptr<util::TovPath> set_path(std::shared_ptr<util::TovPath> value);
    // What a tile map offers the collision routines: calls `callback` for each tile under `object`
    // with (tile, object), or (object, tile) when flipped; true when a call returned true. A plain
    // object has no tiles.
    virtual bool overlapsWithCallback(TovObject* object, const SeparateCallback& callback,
                                      bool flipCallbackParams = false, math::TovPoint* position = nullptr);

    bool get_solid() const { return (allowCollisions & ANY) > NONE; }

    // Screen operations; a null camera means TovG::camera.
    virtual bool isOnScreen(const std::shared_ptr<TovCamera>& camera = nullptr);
    std::shared_ptr<math::TovPoint> getScreenPosition(std::shared_ptr<math::TovPoint> point = nullptr,
                                                      const std::shared_ptr<TovCamera>& camera = nullptr);
    std::shared_ptr<math::TovRect> getBoundingBox(const std::shared_ptr<TovCamera>& camera);
    bool isPixelPerfectRender(const std::shared_ptr<TovCamera>& camera = nullptr) const;

    void updateMotion(double elapsed);
    bool overlapsCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                          const std::shared_ptr<TovCamera>& camera);
    bool overlapsAtCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                            const std::shared_ptr<TovCamera>& camera);
    bool isTouching(int32_t direction) const { return (touching & direction) > NONE; }
    bool justTouched(int32_t direction) const {
        return (touching & direction) > NONE && (wasTouching & direction) <= NONE;
    }
    std::shared_ptr<math::TovPoint> getPosition(std::shared_ptr<math::TovPoint> point = nullptr) const;
    std::shared_ptr<math::TovPoint> getMidpoint(std::shared_ptr<math::TovPoint> point = nullptr) const;
    std::shared_ptr<math::TovRect> getHitbox(std::shared_ptr<math::TovRect> rect = nullptr) const;
    void setSize(double Width, double Height);
    bool inWorldBounds() const;
    TovObject* screenCenter(util::TovAxes axes = util::TovAxes::XY);
    void hurt(double damage);
    std::string toString() const override;

    // Collision between two objects (tile maps hand the work down to their tiles).
    static bool separate(TovObject* object1, TovObject* object2);
    static bool separateX(TovObject* object1, TovObject* object2);
    static bool separateY(TovObject* object1, TovObject* object2);
    static double computeOverlapX(TovObject* object1, TovObject* object2, bool checkMaxOverlap = true);
    static double computeOverlapY(TovObject* object1, TovObject* object2, bool checkMaxOverlap = true);
    static bool updateTouchingFlags(TovObject* object1, TovObject* object2);
    static bool updateTouchingFlagsX(TovObject* object1, TovObject* object2);
    static bool updateTouchingFlagsY(TovObject* object1, TovObject* object2);

protected:
    TovObject();
    // The part of construction that runs virtual operations; call once, right after constructing.
    void init(double X, double Y, double Width, double Height);
    void initMotionVars();
};

}  // namespace tovrina
