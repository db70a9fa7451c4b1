/*
 * Gives display objects their place in the tree: local and stage coordinates, the stage lookup,
 * the mouse position and the route of bubbling events. All of these walk the parent_ links at the
 * time of the call and cache nothing, so a move or a new parent shows at once. Mouse positions go
 * from the stage through the inverse of the concatenated matrix.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "runtime/FieldRegistry.h"

namespace platform::display {

namespace {
bool registerFields() {
    runtime::FieldRegistry::add<DisplayObject>()
        .field("x", &DisplayObject::get_x, &DisplayObject::set_x)
        .field("y", &DisplayObject::get_y, &DisplayObject::set_y)
        .field("scaleX", &DisplayObject::get_scaleX, &DisplayObject::set_scaleX)
        .field("scaleY", &DisplayObject::get_scaleY, &DisplayObject::set_scaleY)
        .field("rotation", &DisplayObject::get_rotation, &DisplayObject::set_rotation)
        .field("alpha", &DisplayObject::get_alpha, &DisplayObject::set_alpha)
        .field("visible", &DisplayObject::get_visible, &DisplayObject::set_visible)
        .field("mouseEnabled", &DisplayObject::get_mouseEnabled, &DisplayObject::set_mouseEnabled);
    return true;
}
}  // namespace

DisplayObject::DisplayObject() {
    // The static makes registration run once, when the first display object is built;
    // registerFields returns a bool only to serve as its initialiser.
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
}
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::get_stage() const { return stageOfTree(); }

Stage* DisplayObject::stageOfTree() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The topmost object need not be a Stage; a detached tree gives null, which callers must
    // expect.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

namespace {
// cos and sin of a turn in degrees, exact on quarter turns so that turned pixels stay on the grid.
void turn(double degrees, double& c, double& s) {
    // Negative and repeated turns are folded into 0 to 360 first: -90 becomes 270 and 450 becomes
    // 90, so both hit the exact cases below. std::cos of a quarter turn would leave a tiny
    // remainder instead of 0.
    double q = std::fmod(degrees, 360.0);
    if (q < 0) q += 360.0;
    if (q == 0) {
        c = 1;
        s = 0;
    } else if (q == 90) {
        c = 0;
        s = 1;
    } else if (q == 180) {
        c = -1;
        s = 0;
    } else if (q == 270) {
        c = 0;
        s = -1;
    } else {
        double r = degrees * std::numbers::pi / 180.0;
        c = std::cos(r);
        s = std::sin(r);
    }
}
}  // namespace

geom::Matrix DisplayObject::localMatrix() const {
    double c = 1, s = 0;
    if (rotation_ != 0) turn(rotation_, c, s);
    // Scales first, then rotates, then moves. With rotation 90 and scaleX 2, the local point (1,
    // 0) lands at (x, y + 2).
    return geom::Matrix(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x_, y_);
}

geom::Matrix DisplayObject::concatenatedMatrix() const {
    geom::Matrix m = localMatrix();
    // Order matters: each parent's matrix is applied after those below it, up to and including the
    // root's.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->localMatrix());
    return m;
}

geom::Point DisplayObject::globalToLocal(const geom::Point& p) const {
    geom::Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

geom::Point DisplayObject::localToGlobal(const geom::Point& p) const { return concatenatedMatrix().transformPoint(p); }

geom::Point DisplayObject::stageMouseLocal() const {
    Stage* stage = stageOfTree();
    // Without a stage there is no mouse to ask, so the position reads (0, 0).
    if (!stage) return geom::Point(0, 0);
    return globalToLocal(geom::Point(stage->get_mouseX(), stage->get_mouseY()));
}

bool DisplayObject::dispatchEvent(events::Event& event) {
    if (!event.get_bubbles() || !parent_) return EventDispatcher::dispatchEvent(event);
    // Listeners may drop the last reference to an object on the path, so shared pointers are held
    // until dispatch ends. An object not owned by a shared_ptr is still on the path but is not
    // kept alive.
    std::vector<std::shared_ptr<DisplayObject>> alive;
    std::vector<EventDispatcher*> path;
    // The path runs from this object up to the root and is collected before any listener runs.
    for (DisplayObject* o = this; o; o = o->parent_) {
        path.push_back(o);
        if (auto held = o->weak_from_this().lock()) alive.push_back(std::move(held));
    }
    return dispatchAlong(event, path);
}

double DisplayObject::get_mouseX() const { return stageMouseLocal().x; }
double DisplayObject::get_mouseY() const { return stageMouseLocal().y; }

}  // namespace platform::display
