/*
 * Makes a list of sprites act as one sprite: the list sits in an inner group, and changes made to
 * the outer sprite are pushed down to the members. Position and angle travel as differences, alpha
 * as a ratio, and flags, colour and the four points as plain values, with transformChildren as the
 * shared loop. Building takes two steps, constructor then init, and the inner group is set last,
 * so methods must cope with a null group during construction and after destroy. Member lookups go
 * to the inner group; size and hit tests are worked out from the member sprites.
 */
#include "tovrina/group/TovTypedSpriteGroup.h"

#include <algorithm>

#include "tovrina/math/TovCallbackPoint.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::group {

using math::TovCallbackPoint;
using math::TovPoint;
using util::TovDestroyUtil;
using SpriteGroup = TovTypedSpriteGroup<TovSprite>;

namespace {

// How a sprite group hands its inner group to the group code (overlaps, recursive walks).
TovTypedGroup<TovBasic>* innerGroupOf(TovBasic* basic) {
    auto* spriteGroup = dynamic_cast<SpriteGroup*>(basic);
    // Null covers two cases: the object is not a sprite group, or its inner group is not set.
    return spriteGroup ? spriteGroup->group.get() : nullptr;
}

}  // namespace

// The resolver is shared by the group class, not held per object. Each construction stores the
// same function again, so repeating it changes nothing.
SpriteGroup::TovTypedSpriteGroup() { Group::resolveSpriteGroup = &innerGroupOf; }

std::shared_ptr<SpriteGroup> SpriteGroup::create(double X, double Y, int maxSize) {
    std::shared_ptr<SpriteGroup> made(new SpriteGroup());
    // init runs after the constructor has finished, so the virtual calls it makes reach this
    // class's overrides and, in a typed group, those of the subclass.
    made->init(X, Y, std::make_shared<TovTypedGroup<TovSprite>>(maxSize));
    return made;
}

void SpriteGroup::init(double X, double Y, std::shared_ptr<Group> inner) {
    // The sprite's construction runs the position setters while there is no inner group yet: they
    // only store the group's own values.
    TovSprite::init(X, Y, std::nullopt);
    group = std::move(inner);
}

// Virtual so that clone, which knows just this untyped form, still gets a typed group from a typed
// one.
std::shared_ptr<SpriteGroup> SpriteGroup::makeEmpty(double X, double Y, int maxSize) const {
    return create(X, Y, maxSize);
}

void SpriteGroup::initVars() {
    tovrinaType = SPRITEGROUP;
    // The callbacks capture a bare `this`, so these points must not call back after the group is
    // gone; destroy releases them. A callback that runs during the two set calls below finds no
    // inner group yet and does nothing.
    offset = std::make_shared<TovCallbackPoint>([this](TovPoint& p) { offsetCallback(p); });
    origin = std::make_shared<TovCallbackPoint>([this](TovPoint& p) { originCallback(p); });
    scale = std::make_shared<TovCallbackPoint>([this](TovPoint& p) { scaleCallback(p); });
    scrollFactor = std::make_shared<TovCallbackPoint>([this](TovPoint& p) { scrollFactorCallback(p); });
    scale->set(1, 1);
    scrollFactor->set(1, 1);
    initMotionVars();
}

// ---- passing values on ---------------------------------------------------------------------------

void SpriteGroup::transformChildren(const std::function<void(TovSprite&)>& op) {
    // No inner group means construction is still under way or destroy has run; setters then change
    // just the group's own values.
    if (!group || !group->members) return;
    auto& list = *group->members;
    // Walks by index and reads the size again each round, because a setter may change the list and
    // would invalidate an iterator. A member appended meanwhile is visited too.
    for (size_t i = 0; i < list.size(); ++i) {
        BasicPtr member = list[i];  // held while its setter runs
        if (auto* sprite = dynamic_cast<TovSprite*>(member.get())) op(*sprite);
    }
}

// Moves members by the difference, so their layout is kept: with the group at 10 and a member at
// 15, set_x(30) gives dx = 20 and puts the member at 35. A group that does not exist stores the
// value and leaves its members where they are.
double SpriteGroup::set_x(double value) {
    if (!_skipTransformChildren && exists && x != value) {
        double dx = value - x;
        transformChildren([dx](TovSprite& s) { s.set_x(s.x + dx); });
    }
    x = value;
    return value;
}

double SpriteGroup::set_y(double value) {
    if (!_skipTransformChildren && exists && y != value) {
        double dy = value - y;
        transformChildren([dy](TovSprite& s) { s.set_y(s.y + dy); });
    }
    y = value;
    return value;
}

// Adds the difference to each member's own angle, so a member at 30 goes to 45 when the group
// turns from 0 to 15. Member positions are not rotated around the group.
double SpriteGroup::set_angle(double value) {
    if (exists && angle != value) {
        double da = value - angle;
        transformChildren([da](TovSprite& s) { s.set_angle(s.angle + da); });
    }
    angle = value;
    return value;
}

double SpriteGroup::set_alpha(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (exists && alpha != value) {
        // Scaling by a ratio keeps the members' alphas in proportion: going from 0.5 to 1 gives
        // factor 2, and a member at 0.25 becomes 0.5. A current alpha of 0 gives factor 0 instead
        // of a division by zero.
        double factor = alpha > 0 ? value / alpha : 0;
        transformChildren([factor](TovSprite& s) { s.set_alpha(s.alpha * factor); });
    }
    alpha = value;
    return alpha;
}

// passOn compares with the old field value before the assignment stores the new one, so an
// unchanged value does not reach the members and leaves their own settings alone. The setters
// below follow the same pattern.
int SpriteGroup::set_facing(int value) {
    return facing = passOn(facing, value, [](TovSprite& s, int v) { s.set_facing(v); });
}

bool SpriteGroup::set_flipX(bool value) {
    return flipX = passOn(flipX, value, [](TovSprite& s, bool v) { s.set_flipX(v); });
}

bool SpriteGroup::set_flipY(bool value) {
    return flipY = passOn(flipY, value, [](TovSprite& s, bool v) { s.set_flipY(v); });
}

bool SpriteGroup::set_moves(bool value) {
    return moves = passOn(moves, value, [](TovSprite& s, bool v) { s.set_moves(v); });
}

bool SpriteGroup::set_immovable(bool value) {
    return immovable = passOn(immovable, value, [](TovSprite& s, bool v) { s.set_immovable(v); });
}

bool SpriteGroup::set_solid(bool value) {
    // Here the result of passOn is dropped and the base setter does the storing. The members must
    // be told first, since passOn compares against the old state.
    passOn(get_solid(), value, [](TovSprite& s, bool v) { s.set_solid(v); });
    return TovObject::set_solid(value);
}

std::optional<bool> SpriteGroup::set_pixelPerfectRender(std::optional<bool> value) {
    passOn(pixelPerfectRender, value, [](TovSprite& s, std::optional<bool> v) { s.set_pixelPerfectRender(v); });
    return TovObject::set_pixelPerfectRender(value);
}

util::TovColor SpriteGroup::set_color(util::TovColor value) {
    return color = passOn(color, value, [](TovSprite& s, util::TovColor v) { s.set_color(v); });
}

std::optional<platform::display::BlendMode> SpriteGroup::set_blend(std::optional<platform::display::BlendMode> value) {
    return blend = passOn(blend, value,
                          [](TovSprite& s, std::optional<platform::display::BlendMode> v) { s.set_blend(v); });
}

bool SpriteGroup::set_visible(bool value) {
    passOn(visible, value, [](TovSprite& s, bool v) { s.set_visible(v); });
    return TovBasic::set_visible(value);
}

bool SpriteGroup::set_active(bool value) {
    passOn(active, value, [](TovSprite& s, bool v) { s.set_active(v); });
    return TovBasic::set_active(value);
}

bool SpriteGroup::set_alive(bool value) {
    passOn(alive, value, [](TovSprite& s, bool v) { s.set_alive(v); });
    return TovBasic::set_alive(value);
}

bool SpriteGroup::set_exists(bool value) {
    // Does not use passOn, which acts only while the group exists: a change from false to true
    // would then not reach the members.
    if (exists != value) transformChildren([value](TovSprite& s) { s.set_exists(value); });
    return TovBasic::set_exists(value);
}

std::shared_ptr<TovCameraList> SpriteGroup::set_cameras(std::shared_ptr<TovCameraList> value) {
    // Lists are compared by pointer, so another list with the same cameras still counts as a
    // change. Members are handed the same list object, not a copy.
    if (get_cameras() != value) transformChildren([&value](TovSprite& s) { s.set_cameras(value); });
    return TovBasic::set_cameras(value);
}

// The point callbacks copy the group's values over the members' own, unlike x and y, which shift
// them. They do not look at `exists`, and a member without the point is skipped.
void SpriteGroup::offsetCallback(TovPoint& p) {
    transformChildren([&p](TovSprite& s) {
        if (s.offset) s.offset->set(p.get_x(), p.get_y());
    });
}
void SpriteGroup::originCallback(TovPoint& p) {
    transformChildren([&p](TovSprite& s) {
        if (s.origin) s.origin->set(p.get_x(), p.get_y());
    });
}
void SpriteGroup::scaleCallback(TovPoint& p) {
    transformChildren([&p](TovSprite& s) {
        if (s.scale) s.scale->set(p.get_x(), p.get_y());
    });
}
void SpriteGroup::scrollFactorCallback(TovPoint& p) {
    transformChildren([&p](TovSprite& s) {
        if (s.scrollFactor) s.scrollFactor->set(p.get_x(), p.get_y());
    });
}

void SpriteGroup::setPosition(double X, double Y) {
    // Both differences are taken before x and y change. The members move in one pass, and those
    // that do not exist stay put, whereas set_x and set_y move them as well.
    double dx = X - x, dy = Y - y;
    transformChildren([dx, dy](TovSprite& s) {
        if (!s.exists) return;
        s.set_x(s.x + dx);
        s.set_y(s.y + dy);
    });
    // The members have already moved, so the flag keeps set_x and set_y from moving them again.
    // Going from x 10 to 15 takes a member from 12 to 17; without the flag it would end at 22.
    _skipTransformChildren = true;
    set_x(X);
    set_y(Y);
    _skipTransformChildren = false;
}

// ---- members ------------------------------------------------------------------------------------

SpriteGroup::SpritePtr SpriteGroup::add(SpritePtr sprite) {
    if (!sprite || !group) return nullptr;
    // Turns the group-relative position into a world position: a sprite at 5 added to a group at
    // 100 lands at 105.
    sprite->set_x(sprite->x + x);
    sprite->set_y(sprite->y + y);
    // Alpha is combined with the group's: 0.5 in a group at 0.8 becomes 0.4. Scroll factor and
    // cameras are replaced by the group's.
    sprite->set_alpha(sprite->alpha * alpha);
    if (sprite->scrollFactor) sprite->scrollFactor->set(scrollFactor->get_x(), scrollFactor->get_y());
    sprite->set_cameras(_cameras);
    return std::dynamic_pointer_cast<TovSprite>(group->add(sprite));
}

SpriteGroup::SpritePtr SpriteGroup::remove(const SpritePtr& sprite, bool splice) {
    if (!sprite || !group) return nullptr;
    // Undoes the shift made by add, so 105 in a group at 100 becomes 5 again. Alpha and scroll
    // factor keep the values they had in the group.
    sprite->set_x(sprite->x - x);
    sprite->set_y(sprite->y - y);
    sprite->set_cameras(nullptr);
    return std::dynamic_pointer_cast<TovSprite>(group->remove(sprite, splice));
}

SpriteGroup::BasicPtr SpriteGroup::recycle(const Factory& factory, bool force) {
    // Goes straight to the inner group, so the position, alpha, scroll factor and camera changes
    // made in add are not applied here; the same holds for replace.
    return group ? group->recycle(factory, force) : nullptr;
}

SpriteGroup::SpritePtr SpriteGroup::replace(const SpritePtr& oldSprite, SpritePtr newSprite) {
    return group ? std::dynamic_pointer_cast<TovSprite>(group->replace(oldSprite, std::move(newSprite))) : nullptr;
}

void SpriteGroup::sort(const std::function<int(int, const BasicPtr&, const BasicPtr&)>& compare, int order) {
    if (group) group->sort(compare, order);
}

SpriteGroup::BasicPtr SpriteGroup::getFirstAvailable(bool force) const {
    return group ? group->getFirstAvailable(force) : nullptr;
}
// Without an inner group, the index lookup and the two counts below give -1, while get_length
// gives 0.
int SpriteGroup::getFirstNull() const { return group ? group->getFirstNull() : -1; }
SpriteGroup::BasicPtr SpriteGroup::getFirstExisting() const { return group ? group->getFirstExisting() : nullptr; }
SpriteGroup::BasicPtr SpriteGroup::getFirstAlive() const { return group ? group->getFirstAlive() : nullptr; }
SpriteGroup::BasicPtr SpriteGroup::getFirstDead() const { return group ? group->getFirstDead() : nullptr; }
int SpriteGroup::countLiving() const { return group ? group->countLiving() : -1; }
int SpriteGroup::countDead() const { return group ? group->countDead() : -1; }
SpriteGroup::BasicPtr SpriteGroup::getRandom(int startIndex, int length) const {
    return group ? group->getRandom(startIndex, length) : nullptr;
}
TovTypedGroupIterator<TovBasic> SpriteGroup::iterator(TovTypedGroupIterator<TovBasic>::Filter filter) const {
    // A null list makes an iterator of length 0, so its hasNext is false at once.
    return TovTypedGroupIterator<TovBasic>(group ? group->members : nullptr, std::move(filter));
}
void SpriteGroup::forEach(const Action& action, bool recurse) {
    if (group) group->forEach(action, recurse);
}
void SpriteGroup::forEachAlive(const Action& action, bool recurse) {
    if (group) group->forEachAlive(action, recurse);
}
void SpriteGroup::forEachDead(const Action& action, bool recurse) {
    if (group) group->forEachDead(action, recurse);
}
void SpriteGroup::forEachExists(const Action& action, bool recurse) {
    if (group) group->forEachExists(action, recurse);
}
void SpriteGroup::clear() {
    if (group) group->clear();
}
int SpriteGroup::get_length() const { return group ? group->length : 0; }
int SpriteGroup::get_maxSize() const { return group ? group->maxSize : 0; }
int SpriteGroup::set_maxSize(int size) { return group ? group->set_maxSize(size) : size; }
// Hands out the live list, not a copy. A sprite put into it directly skips the adjustments that
// add makes.
std::shared_ptr<TovMemberList> SpriteGroup::get_members() const { return group ? group->members : nullptr; }

// ---- size and queries ---------------------------------------------------------------------------

namespace {
// The extent of the member sprites on one axis: largest (start + size) less the smallest start; 0
// when there is no sprite.
double extent(const TovTypedGroup<TovBasic>* group, double (*start)(const TovSprite&),
              double (*size)(const TovSprite&)) {
    if (!group || group->length == 0 || !group->members) return 0;
    bool any = false;
    double lo = 0, hi = 0;
    for (const auto& member : *group->members) {
        auto* s = dynamic_cast<const TovSprite*>(member.get());
        // Empty slots end up here too, as the cast of a null pointer gives null.
        if (!s) continue;
        double a = start(*s), b = a + size(*s);
        // The first sprite sets both bounds, because starting from 0 would stretch the result.
        // Sprites at 50 (size 20) and 70 (size 30) give lo = 50 and hi = 100, so the extent is 50,
        // not 100.
        lo = any ? std::min(lo, a) : a;
        hi = any ? std::max(hi, b) : b;
        any = true;
    }
    return any ? hi - lo : 0;
}
}  // namespace

// Worked out afresh on each call from the members' positions, gaps between them included. The
// group's own x plays no part.
double SpriteGroup::get_width() const {
    return extent(
        group.get(), [](const TovSprite& s) { return s.x; }, [](const TovSprite& s) { return s.get_width(); });
}

double SpriteGroup::get_height() const {
    return extent(
        group.get(), [](const TovSprite& s) { return s.y; }, [](const TovSprite& s) { return s.get_height(); });
}

bool SpriteGroup::isOnScreen(const CameraPtr& camera) {
    bool seen = false;
    transformChildren([&](TovSprite& s) {
        // transformChildren cannot be stopped early, so `seen` turns the remaining rounds into
        // no-ops. An empty group is not on screen.
        if (!seen && s.exists && s.visible) seen = s.isOnScreen(camera);
    });
    return seen;
}

// The point is read by every member: a weak one is handed back to its pool once, after all of them
// (each member would otherwise hand it back and the next one read a pooled point).
bool SpriteGroup::overlapsPoint(TovPoint& point, bool inScreenSpace, const CameraPtr& camera) {
    // Members test against this local copy, so the caller's point stays untouched until putWeak
    // below.
    TovPoint at(point.get_x(), point.get_y());
    bool hit = false;
    transformChildren([&](TovSprite& s) {
        if (!hit && s.exists && s.visible) hit = s.overlapsPoint(at, inScreenSpace, camera);
    });
    point.putWeak();
    return hit;
}

bool SpriteGroup::pixelsOverlapPoint(TovPoint& point, int mask, const CameraPtr& camera) {
    TovPoint at(point.get_x(), point.get_y());
    bool hit = false;
    transformChildren([&](TovSprite& s) {
        if (!hit && s.exists && s.visible) hit = s.pixelsOverlapPoint(at, mask, camera);
    });
    point.putWeak();
    return hit;
}

std::optional<std::vector<std::shared_ptr<TovPoint>>> SpriteGroup::replaceColor(util::TovColor color,
                                                                                util::TovColor newColor,
                                                                                bool fetchPositions) {
    std::vector<std::shared_ptr<TovPoint>> positions;
    transformChildren([&](TovSprite& s) {
        auto found = s.replaceColor(color, newColor, fetchPositions);
        // Positions are joined in member order, with nothing to tell which sprite they came from.
        // If they were asked for and none were found, the result is an empty list, not nullopt.
        if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
    });
    if (!fetchPositions) return std::nullopt;
    return positions;
}

// ---- per frame and life cycle -------------------------------------------------------------------

void SpriteGroup::update(double elapsed) {
    // Members update first, then the group's own motion. `moves` stops just the motion, not the
    // members' update.
    if (group) group->update(elapsed);
    if (moves) updateMotion(elapsed);
}

void SpriteGroup::draw() {
    if (group) group->draw();
}

void SpriteGroup::kill() {
    TovBasic::kill();
    // The inner group is a separate object with its own state, so it has to be killed, and below
    // revived, along with the sprite.
    if (group) group->kill();
}

void SpriteGroup::revive() {
    TovBasic::revive();
    if (group) group->revive();
}

void SpriteGroup::reset(double X, double Y) {
    revive();
    setPosition(X, Y);
    // Members get the same X and Y as the group, without their offsets, so the layout they had is
    // not passed on.
    transformChildren([X, Y](TovSprite& s) { s.reset(X, Y); });
}

std::shared_ptr<TovSprite> SpriteGroup::clone() {
    auto copy = makeEmpty(x, y, get_maxSize());
    if (group && group->members) {
        // Loops over a copy of the list, so a clone call that changes the group's members cannot
        // disturb the walk. Empty slots are not carried over, and add shifts each clone by the new
        // group's position.
        auto list = *group->members;
        for (const auto& member : list)
            if (auto* s = dynamic_cast<TovSprite*>(member.get())) copy->add(s->clone());
    }
    return copy;
}

void SpriteGroup::destroy() {
    offset = TovDestroyUtil::destroy(offset);
    origin = TovDestroyUtil::destroy(origin);
    scale = TovDestroyUtil::destroy(scale);
    scrollFactor = TovDestroyUtil::destroy(scrollFactor);
    // Cleared before the base class cleans up, so setters that run during TovSprite::destroy find
    // no members to change.
    group = TovDestroyUtil::destroy(group);
    TovSprite::destroy();
}

}  // namespace tovrina::group
