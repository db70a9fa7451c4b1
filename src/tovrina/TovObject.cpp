/*
 * Gives a game object its box, its motion and its collision response. The collision code relies on
 * a per-step order: update stores the position in last and clears the touching flags, motion then
 * changes the position, and afterwards separate or updateTouchingFlags compares the position with
 * last to find out how far and in which direction the object moved. Points and rectangles come
 * from pools and go back in destroy, so an object that has been destroyed has null members. The
 * overlap tests are independent of this order and look at current positions, in world or screen
 * space.
 */
#include "tovrina/TovObject.h"

#include <cmath>
#include <limits>

#include "runtime/FieldRegistry.h"

#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/math/TovVelocity.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovPath.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina {

using math::TovPoint;
using math::TovRect;

// Read by initVars, so a change affects objects initialised afterwards and not existing ones.
bool TovObject::defaultPixelPerfectPosition = false;
// Slack added to the two objects' movement when deciding whether an overlap is small enough to
// resolve. If one moved 3 and the other stood still, overlaps up to 3 + 0 + 4 = 7 are separated
// and deeper ones are ignored.
double TovObject::SEPARATE_BIAS = 4;
// Scratch rectangles shared by all objects. They are created on first use and overwritten by each
// overlap computation that reaches the sweep, so their contents must not be kept from one call to
// the next.
std::shared_ptr<TovRect> TovObject::_firstSeparateTovRect;
std::shared_ptr<TovRect> TovObject::_secondSeparateTovRect;

namespace {

// Clearing the pointer after returning the point to its pool keeps a second destroy from returning
// it twice.
void putPoint(std::shared_ptr<TovPoint>& p) {
    if (p) p->put();
    p = nullptr;
}

}  // namespace

namespace {

// The fields a tween may animate by name; writes go through the setters. Flags are known but not numeric.
bool registerFields() {
    auto notNumeric = [](TovObject&) { return std::numeric_limits<double>::quiet_NaN(); };
    runtime::FieldRegistry::add<TovObject, TovBasic>()
        .accessor(
            "x", [](TovObject& o) { return o.x; }, [](TovObject& o, double v) { o.set_x(v); })
        .accessor(
            "y", [](TovObject& o) { return o.y; }, [](TovObject& o, double v) { o.set_y(v); })
        .accessor(
            "width", [](TovObject& o) { return o.get_width(); }, [](TovObject& o, double v) { o.set_width(v); })
        .accessor(
            "height", [](TovObject& o) { return o.get_height(); }, [](TovObject& o, double v) { o.set_height(v); })
        .accessor(
            "angle", [](TovObject& o) { return o.angle; }, [](TovObject& o, double v) { o.set_angle(v); })
        .field("mass", &TovObject::mass)
        .field("elasticity", &TovObject::elasticity)
        .field("angularVelocity", &TovObject::angularVelocity)
        .field("angularAcceleration", &TovObject::angularAcceleration)
        .field("angularDrag", &TovObject::angularDrag)
        .field("maxAngular", &TovObject::maxAngular)
        .field("health", &TovObject::health)
        .field("touching", &TovObject::touching)
        .field("wasTouching", &TovObject::wasTouching)
        .accessor(
            "allowCollisions", [](TovObject& o) { return o.allowCollisions; },
            [](TovObject& o, double v) { o.set_allowCollisions(runtime::toInt32(v)); })
        .field("pixelPerfectPosition", &TovObject::pixelPerfectPosition)
        .field("collisonXDrag", &TovObject::collisonXDrag)
        .accessor("moves", notNumeric, [](TovObject& o, double v) { o.set_moves(v != 0); })
        .accessor("immovable", notNumeric, [](TovObject& o, double v) { o.set_immovable(v != 0); })
        .accessor("solid", notNumeric, [](TovObject& o, double v) { o.set_solid(v != 0); });
    // The value exists only to initialise the static in the constructor, which is what makes the
    // registration run once.
    return true;
}

}  // namespace

// Leaves velocity, last and the other motion points unset. An object is ready for update and
// collision only after init, which is why create calls both.
TovObject::TovObject() : _point(TovPoint::get()), _rect(TovRect::get()) {
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
    tovrinaType = OBJECT;
}

TovObject::~TovObject() {
    // The path's back reference must not outlive the object.
    if (path && path->object == this) path->object = nullptr;
}

std::shared_ptr<TovObject> TovObject::create(double X, double Y, double Width, double Height) {
    std::shared_ptr<TovObject> object(new TovObject());
    object->init(X, Y, Width, Height);
    return object;
}

// The position must be set before initVars, which copies it into last. A new object therefore
// starts with no movement to its name, and a collision check before its first update sees a delta
// of 0.
void TovObject::init(double X, double Y, double Width, double Height) {
    set_x(X);
    set_y(Y);
    set_width(Width);
    set_height(Height);
    initVars();
}

void TovObject::initVars() {
    tovrinaType = OBJECT;
    last = TovPoint::get(x, y);
    // A factor of 1 makes the object scroll fully with the camera; 0 would pin it to the screen.
    scrollFactor = TovPoint::get(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void TovObject::initMotionVars() {
    velocity = TovPoint::get();
    acceleration = TovPoint::get();
    drag = TovPoint::get();
    maxVelocity = TovPoint::get(10000, 10000);
}

// Returns the pooled points and the rectangle and leaves their members null. Several methods,
// among them updateMotion, isOnScreen, getBoundingBox and reset, test for this, because an object
// may still be called after it was destroyed.
void TovObject::destroy() {
    TovBasic::destroy();
    putPoint(velocity);
    putPoint(acceleration);
    putPoint(drag);
    putPoint(maxVelocity);
    putPoint(scrollFactor);
    putPoint(last);
    putPoint(_point);
    if (_rect) _rect->put();
    _rect = nullptr;
}

// Stores the old position before anything moves the object, since collision works from the
// difference between the two. The path runs before the motion, so a velocity it sets takes effect
// in the same step. The sides touched since the last update move to wasTouching, and touching
// starts empty for the collision checks that follow.
void TovObject::update(double elapsed) {
    if (last) last->set(x, y);
    if (path && path->active) {
        auto running = path;  // alive through callbacks that detach it
        running->update(elapsed);
    }
    if (moves) updateMotion(elapsed);
    wasTouching = touching;
    touching = NONE;
}

// Keeps the two references in step: the path that is replaced forgets this object, and the new one
// points back to it. Passing null detaches the path. Setting the same path again changes nothing.
std::shared_ptr<util::TovPath> TovObject::set_path(std::shared_ptr<util::TovPath> value) {
    if (value == path) return path;
    if (path) path->object = nullptr;
    if (value) value->object = this;
    path = std::move(value);
    return path;
}

// Adds half of the velocity change before moving and half after, so the move uses the average
// velocity of the step and depends less on the frame rate. If a velocity of 100 is to become 110
// in 0.1 s, delta is 5, the object moves by 105 * 0.1 = 10.5, and the velocity ends at 110.
void TovObject::updateMotion(double elapsed) {
    using math::TovVelocity;
    double delta =
        0.5 * (TovVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
               angularVelocity);
    angularVelocity += delta;
    set_angle(angle + angularVelocity * elapsed);
    angularVelocity += delta;

    // The rotation above uses plain numbers and works without the pooled points; everything below
    // needs them.
    if (!velocity) return;  // destroyed
    double vx = velocity->get_x();
    delta =
        0.5 *
        (TovVelocity::computeVelocity(vx, acceleration->get_x(), drag->get_x(), maxVelocity->get_x(), elapsed) - vx);
    velocity->set_x(vx + delta);
    double step = velocity->get_x() * elapsed;
    velocity->set_x(velocity->get_x() + delta);
    set_x(x + step);

    double vy = velocity->get_y();
    delta =
        0.5 *
        (TovVelocity::computeVelocity(vy, acceleration->get_y(), drag->get_y(), maxVelocity->get_y(), elapsed) - vy);
    velocity->set_y(vy + delta);
    step = velocity->get_y() * elapsed;
    velocity->set_y(velocity->get_y() + delta);
    set_y(y + step);
}

// A group is tested member by member through overlapsCallback, which comes back here, so nested
// groups are resolved too. Comparisons are strict: a box from 0 to 10 does not overlap one that
// starts at 10.
bool TovObject::overlaps(TovBasic* objectOrGroup, bool inScreenSpace, const std::shared_ptr<TovCamera>& camera) {
    if (auto* group = group::TovTypedGroup<TovBasic>::resolveGroup(objectOrGroup)) {
        return group::TovTypedGroup<TovBasic>::overlaps(
            [this](const std::shared_ptr<TovBasic>& m, double X, double Y, bool screen,
                   const std::shared_ptr<TovCamera>& cam) { return overlapsCallback(m.get(), X, Y, screen, cam); },
            group, 0, 0, inScreenSpace, camera);
    }
    auto* other = dynamic_cast<TovObject*>(objectOrGroup);
    if (!other) return false;
    // A tile map does its own test, so the question is turned round and put to the map.
    if (other->tovrinaType == TILEMAP) return other->overlaps(this, inScreenSpace, camera);
    if (!inScreenSpace)
        return other->x + other->get_width() > x && other->x < x + get_width() && other->y + other->get_height() > y &&
               other->y < y + get_height();
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    // Passing null makes getScreenPosition take a point from the pool, which has to be put back
    // below. This object's own position goes into _point, which it keeps.
    auto theirs = other->getScreenPosition(nullptr, cam);
    getScreenPosition(_point, cam);
    bool result =
        theirs->get_x() + other->get_width() > _point->get_x() && theirs->get_x() < _point->get_x() + get_width() &&
        theirs->get_y() + other->get_height() > _point->get_y() && theirs->get_y() < _point->get_y() + get_height();
    theirs->put();
    return result;
}

// Tests as if this object stood at (X, Y), without moving it. X and Y are passed through groups to
// overlapsAtCallback, so the members are tested against that same place.
bool TovObject::overlapsAt(double X, double Y, TovBasic* objectOrGroup, bool inScreenSpace,
                           const std::shared_ptr<TovCamera>& camera) {
    if (auto* group = group::TovTypedGroup<TovBasic>::resolveGroup(objectOrGroup)) {
        return group::TovTypedGroup<TovBasic>::overlaps(
            [this](const std::shared_ptr<TovBasic>& m, double X2, double Y2, bool screen,
                   const std::shared_ptr<TovCamera>& cam) { return overlapsAtCallback(m.get(), X2, Y2, screen, cam); },
            group, X, Y, inScreenSpace, camera);
    }
    auto* other = dynamic_cast<TovObject*>(objectOrGroup);
    if (!other) return false;
    if (other->tovrinaType == TILEMAP)
        return other->overlapsAt(other->x - (X - x), other->y - (Y - y), this, inScreenSpace, camera);
    if (!inScreenSpace)
        return other->x + other->get_width() > X && other->x < X + get_width() && other->y + other->get_height() > Y &&
               other->y < Y + get_height();
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    auto theirs = other->getScreenPosition(nullptr, cam);
    // The screen position this object would have standing at (X, Y).
    double px = X, py = Y;
    // Same order as in getScreenPosition: the world position is rounded down first and the scroll
    // subtracted afterwards. Both must stay alike, or overlapsAt at the current position could
    // disagree with overlaps.
    if (pixelPerfectPosition) {
        px = std::floor(px);
        py = std::floor(py);
    }
    if (cam && cam->scroll) {
        px -= cam->scroll->get_x() * scrollFactor->get_x();
        py -= cam->scroll->get_y() * scrollFactor->get_y();
    }
    bool result = theirs->get_x() + other->get_width() > px && theirs->get_x() < px + get_width() &&
                  theirs->get_y() + other->get_height() > py && theirs->get_y() < py + get_height();
    theirs->put();
    return result;
}

// Adapts overlaps to the signature used for group members. The two coordinates are ignored,
// because the object's own position is used.
bool TovObject::overlapsCallback(TovBasic* objectOrGroup, double, double, bool inScreenSpace,
                                 const std::shared_ptr<TovCamera>& camera) {
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool TovObject::overlapsAtCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                                   const std::shared_ptr<TovCamera>& camera) {
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

bool TovObject::overlapsPoint(TovPoint& point, bool inScreenSpace, const std::shared_ptr<TovCamera>& camera) {
    // The coordinates are copied, so the scroll is subtracted from the copies and not from the
    // caller's point. The left and top edges count as inside and the right and bottom ones do not,
    // so a point on the border between two adjoining boxes belongs to just one of them.
    double px = point.get_x(), py = point.get_y();
    if (!inScreenSpace) return px >= x && px < x + get_width() && py >= y && py < y + get_height();
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    if (cam && cam->scroll) {
        // The point is given in world coordinates and takes the full scroll, while the object's
        // scroll is scaled by its scrollFactor. With a scroll of 100, an object at 50 with a
        // factor of 0.5 appears at 0, and a point at 105 appears at 5.
        px -= cam->scroll->get_x();
        py -= cam->scroll->get_y();
    }
    getScreenPosition(_point, cam);
    point.putWeak();
    return px >= _point->get_x() && px < _point->get_x() + get_width() && py >= _point->get_y() &&
           py < _point->get_y() + get_height();
}

// Fills the given point, or one from the pool that the caller should put back. With
// pixelPerfectPosition, an x of 10.7 becomes 10, and a scroll of 4 with a factor of 0.5 then gives
// 8. Without a camera or its scroll, the result is the world position.
std::shared_ptr<TovPoint> TovObject::getScreenPosition(std::shared_ptr<TovPoint> point,
                                                       const std::shared_ptr<TovCamera>& camera) {
    if (!point) point = TovPoint::get();
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    point->set(x, y);
    if (pixelPerfectPosition) point->floor();
    if (cam && cam->scroll && scrollFactor) {
        point->set_x(point->get_x() - cam->scroll->get_x() * scrollFactor->get_x());
        point->set_y(point->get_y() - cam->scroll->get_y() * scrollFactor->get_y());
    }
    return point;
}

bool TovObject::isOnScreen(const std::shared_ptr<TovCamera>& camera) {
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    if (!cam || !_point) return false;
    getScreenPosition(_point, cam);
    // Being partly visible is enough, but touching the edge is not: an object 16 wide at screen x
    // = -16 ends at 0 and is off screen.
    return _point->get_x() + get_width() > 0 && _point->get_x() < cam->width && _point->get_y() + get_height() > 0 &&
           _point->get_y() < cam->height;
}

// Returns the object's own rectangle, not a copy. The next call overwrites it and destroy gives it
// back to the pool, so a caller that needs the values for longer must copy them. After destroy the
// result is null.
std::shared_ptr<TovRect> TovObject::getBoundingBox(const std::shared_ptr<TovCamera>& camera) {
    if (!_point || !_rect) return _rect;
    getScreenPosition(_point, camera);
    _rect->set(_point->get_x(), _point->get_y(), get_width(), get_height());
    if (isPixelPerfectRender(camera)) _rect->floor();
    return _rect;
}

bool TovObject::isPixelPerfectRender(const std::shared_ptr<TovCamera>& camera) const {
    // A value set on the object wins over the camera's, even when it is false; an empty one leaves
    // the choice to the camera.
    if (pixelPerfectRender) return *pixelPerfectRender;
    std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
    return cam && cam->pixelPerfectRender;
}

// An ordinary object has no tiles to go through, so it reports no overlap. The collision code
// calls this on objects whose type is TILEMAP.
bool TovObject::overlapsWithCallback(TovObject*, const SeparateCallback&, bool, TovPoint*) { return false; }

// Setting last to the new position keeps the jump from counting as movement, which would otherwise
// sweep the collision box across everything in between. The velocity is cleared, but acceleration,
// drag and health stay as they are.
void TovObject::reset(double X, double Y) {
    touching = wasTouching = NONE;
    setPosition(X, Y);
    if (last) last->set(x, y);
    if (velocity) velocity->set(0, 0);
    revive();
}

// Leaves last alone, so until the next update a collision check treats the change as movement from
// the old position.
void TovObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void TovObject::setSize(double Width, double Height) {
    set_width(Width);
    set_height(Height);
}

double TovObject::set_x(double value) { return x = value; }
double TovObject::set_y(double value) { return y = value; }
double TovObject::set_width(double value) { return width = value; }
double TovObject::set_height(double value) { return height = value; }
double TovObject::get_width() const { return width; }
double TovObject::get_height() const { return height; }
// Replaces the whole set of sides, so an object that collided on one side only loses that setting
// when solid is switched off and on again.
bool TovObject::set_solid(bool value) {
    set_allowCollisions(value ? ANY : NONE);
    return value;
}
double TovObject::set_angle(double value) { return angle = value; }
bool TovObject::set_moves(bool value) { return moves = value; }
bool TovObject::set_immovable(bool value) { return immovable = value; }
std::optional<bool> TovObject::set_pixelPerfectRender(std::optional<bool> value) { return pixelPerfectRender = value; }
int32_t TovObject::set_allowCollisions(int32_t value) { return allowCollisions = value; }

// Fills the given point, or one from the pool that the caller should put back; getMidpoint and
// getHitbox work the same way.
std::shared_ptr<TovPoint> TovObject::getPosition(std::shared_ptr<TovPoint> point) const {
    if (!point) point = TovPoint::get();
    point->set(x, y);
    return point;
}

std::shared_ptr<TovPoint> TovObject::getMidpoint(std::shared_ptr<TovPoint> point) const {
    if (!point) point = TovPoint::get();
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

std::shared_ptr<TovRect> TovObject::getHitbox(std::shared_ptr<TovRect> rect) const {
    if (!rect) rect = TovRect::get();
    rect->set(x, y, get_width(), get_height());
    return rect;
}

bool TovObject::inWorldBounds() const {
    auto& b = TovG::worldBounds;
    if (!b) return false;
    // An object that is partly inside counts as in bounds; one that merely touches the border from
    // outside does not.
    return x + get_width() > b->x && b->x + b->width > x && y + get_height() > b->y && b->y + b->height > y;
}

TovObject* TovObject::screenCenter(util::TovAxes axes) {
    // Each test excludes the other single axis, so the value for both axes passes both. On a
    // screen 640 wide, an object 32 wide goes to x = 320 - 16 = 304. The position is set in world
    // coordinates and takes no account of the scroll.
    if (axes != util::TovAxes::Y) set_x(TovG::width * 0.5 - get_width() * 0.5);
    if (axes != util::TovAxes::X) set_y(TovG::height * 0.5 - get_height() * 0.5);
    return this;
}

// Health may fall below zero, and reaching exactly zero already kills. Negative damage adds
// health, with no upper limit.
void TovObject::hurt(double damage) {
    health -= damage;
    if (health <= 0) kill();
}

std::string TovObject::toString() const {
    return util::TovStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y),
         util::LabelValuePair::weak("w", get_width()), util::LabelValuePair::weak("h", get_height()),
         util::LabelValuePair::weak("visible", visible),
         util::LabelValuePair::weak("velocity", velocity ? velocity->toString() : "null")});
}

// ---- Collision ----
//
// Both axes run the same routines: along x with the left and right sides, along y with the top and
// bottom ones. The y axis differs only in the swept rectangle's cross extent (current x instead of
// last y) and in carrying an object along on a moving immovable one.

namespace {

// Lets one set of collision routines serve both axes by choosing the coordinate, size, speed and
// sides to use. It reads last and velocity without testing them, so the objects must be
// initialised and not destroyed. Writes go through set_x and set_y.
struct Axis {
    bool alongX;
    int32_t ahead;   // the side that meets what lies in the direction of growing coordinates
    int32_t behind;  // the opposite side

    double pos(const TovObject* o) const { return alongX ? o->x : o->y; }
    double lastPos(const TovObject* o) const { return alongX ? o->last->get_x() : o->last->get_y(); }
    double size(const TovObject* o) const { return alongX ? o->get_width() : o->get_height(); }
    double speed(const TovObject* o) const { return alongX ? o->velocity->get_x() : o->velocity->get_y(); }
    void setPos(TovObject* o, double v) const {
        if (alongX) o->set_x(v);
        else o->set_y(v);
    }
    void setSpeed(TovObject* o, double v) const {
        if (alongX) o->velocity->set_x(v);
        else o->velocity->set_y(v);
    }
    // The object's box stretched over its move along this axis; across it, x is taken where the
    // object is now and y where it was.
    void sweep(TovRect& r, const TovObject* o, double delta, double absDelta) const {
        // A forward move started at the position minus delta, while a backward move ends at its
        // lowest point already. A box 8 wide that moved from 10 to 14 covers 10 to 22, and so does
        // one that moved from 14 to 10.
        double start = pos(o) - (delta > 0 ? delta : 0);
        // The cross extents fit the order in separate, where x is handled first: that pass looks
        // along the row where the object was, and the y pass uses the x it has just corrected. An
        // object sliding along a wall is thus not stopped by it vertically.
        if (alongX) r.set(start, o->last->get_y(), o->get_width() + absDelta, o->get_height());
        else r.set(o->x, start, o->get_width(), o->get_height() + absDelta);
    }
};

constexpr Axis kAxisX{true, TovObject::RIGHT, TovObject::LEFT};
constexpr Axis kAxisY{false, TovObject::DOWN, TovObject::UP};

using PairRoutine = bool (*)(TovObject*, TovObject*);

// A tile map hands the pair down to each tile under the other object, the tile in the tile map's
// place; nothing when neither object is a tile map.
std::optional<bool> handToTiles(TovObject* object1, TovObject* object2, PairRoutine routine) {
    // The third argument tells the map that it was the second of the pair, so that the routine can
    // get its objects in the original order. An empty result means that neither is a map, which
    // differs from false, where the map found nothing.
    if (object1->tovrinaType == TovBasic::TILEMAP) return object1->overlapsWithCallback(object2, routine);
    if (object2->tovrinaType == TovBasic::TILEMAP) return object2->overlapsWithCallback(object1, routine, true);
    return std::nullopt;
}

std::shared_ptr<TovRect>& scratch(std::shared_ptr<TovRect>& r) {
    if (!r) r = TovRect::get();
    return r;
}

// Returns how deep the objects overlap along the axis, signed so that subtracting it from
// object1's position parts them: positive when object1 came from the lower side, negative when it
// came from the higher one. A non-zero overlap also marks the touched sides on both objects, so
// calling this is not a mere query.
double computeOverlap(const Axis& axis, TovObject* object1, TovObject* object2, bool checkMaxOverlap) {
    double overlap = 0;
    double delta1 = axis.pos(object1) - axis.lastPos(object1);
    double delta2 = axis.pos(object2) - axis.lastPos(object2);
    // With equal movement neither object approached the other, so there is no side to push
    // towards. Two overlapping objects at rest are therefore left as they are.
    if (delta1 == delta2) return 0;
    double abs1 = delta1 > 0 ? delta1 : -delta1;
    double abs2 = delta2 > 0 ? delta2 : -delta2;
    auto& r1 = *scratch(TovObject::_firstSeparateTovRect);
    auto& r2 = *scratch(TovObject::_secondSeparateTovRect);
    axis.sweep(r1, object1, delta1, abs1);
    axis.sweep(r2, object2, delta2, abs2);
    if (!(r1.x + r1.width > r2.x && r1.x < r2.x + r2.width && r1.y + r1.height > r2.y && r1.y < r2.y + r2.height))
        return 0;
    // An overlap deeper than the objects could have produced by moving, plus the slack, did not
    // arise on this axis in this step. Resolving it would throw an object across the other.
    double maxOverlap = checkMaxOverlap ? abs1 + abs2 + TovObject::SEPARATE_BIAS : 0;
    if (delta1 > delta2) {
        // Object1 moved from 0 to 5 and is 10 wide, and object2 rests at 12: the overlap is 5 + 10
        // - 12 = 3, and the limit is 5 + 0 + 4 = 9. Both facing sides must allow collisions, or
        // the result is 0 and no flag is set.
        overlap = axis.pos(object1) + axis.size(object1) - axis.pos(object2);
        if ((checkMaxOverlap && overlap > maxOverlap) || !(object1->allowCollisions & axis.ahead) ||
            !(object2->allowCollisions & axis.behind))
            return 0;
        object1->touching |= axis.ahead;
        object2->touching |= axis.behind;
    } else {
        // The mirrored case gives a negative depth. Object1 moved from 15 to 10 and object2 rests
        // at 4 with a width of 8: 10 - 8 - 4 = -2, and subtracting that puts object1 at 12, right
        // at the other's edge.
        overlap = axis.pos(object1) - axis.size(object2) - axis.pos(object2);
        if ((checkMaxOverlap && -overlap > maxOverlap) || !(object1->allowCollisions & axis.behind) ||
            !(object2->allowCollisions & axis.ahead))
            return 0;
        object1->touching |= axis.behind;
        object2->touching |= axis.ahead;
    }
    return overlap;
}

// Zero gives -1, which does no harm here because the root it is multiplied by is then 0 as well.
double signOf(double v) { return v > 0 ? 1 : -1; }

bool separateAlong(const Axis& axis, PairRoutine self, TovObject* object1, TovObject* object2) {
    bool immovable1 = object1->immovable, immovable2 = object2->immovable;
    // Neither could be moved, so the pair is dropped before any touching flag is set.
    // updateTouchingFlags has no such test.
    if (immovable1 && immovable2) return false;
    if (auto byTiles = handToTiles(object1, object2, self)) return *byTiles;

    double overlap = computeOverlap(axis, object1, object2, true);
    if (overlap == 0) return false;
    // Movements and speeds are read before the positions and velocities change below, because the
    // carrying test and both velocity formulas need the values from before the collision.
    double delta1 = axis.pos(object1) - axis.lastPos(object1);
    double delta2 = axis.pos(object2) - axis.lastPos(object2);
    double v1 = axis.speed(object1), v2 = axis.speed(object2);
    if (!immovable1 && !immovable2) {
        // Both can move, so each takes half of the overlap, whatever their masses. The masses
        // count only for the velocities.
        overlap *= 0.5;
        axis.setPos(object1, axis.pos(object1) - overlap);
        axis.setPos(object2, axis.pos(object2) + overlap);
        double m1 = object1->mass, m2 = object2->mass;
        double new1 = std::sqrt(v2 * v2 * m2 / m1) * signOf(v2);
        double new2 = std::sqrt(v1 * v1 * m1 / m2) * signOf(v1);
        // Elasticity scales how far each velocity departs from the average. With equal masses and
        // speeds of 100 and 0, the exchanged speeds are 0 and 100 and the average is 50: an
        // elasticity of 0 leaves both at 50, and 1 gives the full exchange of 0 and 100.
        double average = (new1 + new2) * 0.5;
        new1 -= average;
        new2 -= average;
        axis.setSpeed(object1, average + new1 * object1->elasticity);
        axis.setSpeed(object2, average + new2 * object2->elasticity);
    } else if (!immovable1) {
        axis.setPos(object1, axis.pos(object1) - overlap);
        // The object takes on the immovable one's speed, less its own speed scaled by elasticity.
        // Hitting a resting wall at 100 with an elasticity of 0.5 gives -50, and with 0 it stops.
        axis.setSpeed(object1, v2 - v1 * object1->elasticity);
        // Carried along by the moving object it stands on.
        if (!axis.alongX && object1->collisonXDrag && object2->active && object2->moves && delta1 > delta2)
            object1->set_x(object1->x + (object2->x - object2->last->get_x()));
    } else {
        // The same with the roles swapped: object2 moves by plus the overlap, since the sign is
        // defined for object1, and the comparison of movements is reversed so that carrying still
        // applies to the object coming down from above.
        axis.setPos(object2, axis.pos(object2) + overlap);
        axis.setSpeed(object2, v1 - v2 * object2->elasticity);
        if (!axis.alongX && object2->collisonXDrag && object1->active && object1->moves && delta1 < delta2)
            object2->set_x(object2->x + (object1->x - object1->last->get_x()));
    }
    return true;
}

// Finds contact without moving anything; the flags are set inside computeOverlap. The depth limit
// is off, so a deep overlap counts as well.
bool touchingAlong(const Axis& axis, PairRoutine self, TovObject* object1, TovObject* object2) {
    if (auto byTiles = handToTiles(object1, object2, self)) return *byTiles;
    return computeOverlap(axis, object1, object2, false) != 0;
}

}  // namespace

// Both axes are run and stored before the results are combined; joining the calls with || would
// skip y whenever x separated. The order matters too, because the y pass sweeps with the x that
// the first pass corrected.
bool TovObject::separate(TovObject* object1, TovObject* object2) {
    bool separatedX = separateX(object1, object2);
    bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool TovObject::separateX(TovObject* object1, TovObject* object2) {
    // The routine passes itself along so that a tile map can call it again for the single tiles,
    // on the same axis.
    return separateAlong(kAxisX, separateX, object1, object2);
}

bool TovObject::separateY(TovObject* object1, TovObject* object2) {
    return separateAlong(kAxisY, separateY, object1, object2);
}

// Besides returning the signed depth, this sets touching flags when there is an overlap. With
// checkMaxOverlap false, no depth is too large.
double TovObject::computeOverlapX(TovObject* object1, TovObject* object2, bool checkMaxOverlap) {
    return computeOverlap(kAxisX, object1, object2, checkMaxOverlap);
}

double TovObject::computeOverlapY(TovObject* object1, TovObject* object2, bool checkMaxOverlap) {
    return computeOverlap(kAxisY, object1, object2, checkMaxOverlap);
}

// As in separate, both axes are evaluated, so that the flags of the second are set even when the
// first already found contact.
bool TovObject::updateTouchingFlags(TovObject* object1, TovObject* object2) {
    bool touchingX = updateTouchingFlagsX(object1, object2);
    bool touchingY = updateTouchingFlagsY(object1, object2);
    return touchingX || touchingY;
}

bool TovObject::updateTouchingFlagsX(TovObject* object1, TovObject* object2) {
    return touchingAlong(kAxisX, updateTouchingFlagsX, object1, object2);
}

bool TovObject::updateTouchingFlagsY(TovObject* object1, TovObject* object2) {
    return touchingAlong(kAxisY, updateTouchingFlagsY, object1, object2);
}

}  // namespace tovrina
