/*
 * Steers an object along a list of nodes by setting its velocity. start or restart picks the first
 * node and the direction; each update then snaps the object to a node it would overshoot, lets
 * advancePath choose the next one by mode, and aims the velocity there. A run ends through onEnd,
 * which gives the object back its earlier immovable flag. onComplete is called in the middle of
 * this and may change or destroy the path, so update checks its state again afterwards.
 */
#include "tovrina/util/TovPath.h"

#include <algorithm>
#include <cmath>

#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::util {

using math::TovPoint;

// Scratch point shared by all paths, so its value lasts only until another path updates;
// takeReferencePoint refills it before use.
std::shared_ptr<TovPoint> TovPath::_point;

// Keeps the caller's list itself, so later changes to it alter the path, and destroy empties it.
TovPath* TovPath::start(std::shared_ptr<NodeList> newNodes, double newSpeed, int32_t mode, bool autoRotate) {
    nodes = std::move(newNodes);
    _autoRotate = autoRotate;
    speed = std::fabs(newSpeed);
    _mode = mode;
    return restart();
}

TovPath* TovPath::restart() {
    finished = false;
    active = nodeCount() > 0;
    _firstUpdate = true;
    if ((_mode & BACKWARD) || (_mode & LOOP_BACKWARD)) {
        nodeIndex = nodeCount() - 1;
        _inc = -1;
    } else {
        nodeIndex = 0;
        _inc = 1;
    }
    return this;
}

TovPath* TovPath::reset() {
    autoCenter = true;
    return this;
}

void TovPath::setNode(int32_t index) {
    nodeIndex = index < 0 ? 0 : std::min(index, nodeCount() - 1);
    advancePath(true);
}

void TovPath::update(double elapsed) {
    // No object, or one already destroyed: nothing to steer.
    if (!object || !object->velocity) return;
    if (_firstUpdate) {
        // Has to be saved before the next line overwrites it; onEnd puts it back.
        _wasObjectImmovable = object->immovable;
        object->set_immovable(true);
        _firstUpdate = false;
    }
    // A node list emptied or shortened under a running path leaves no node to head for: the path ends.
    auto node = nodeAt(nodeIndex);
    if (!node) {
        cancel();
        return;
    }
    takeReferencePoint();
    bool horizontalOnly = (_mode & HORIZONTAL_ONLY) != 0;
    bool verticalOnly = (_mode & VERTICAL_ONLY) != 0;
    double deltaX = node->get_x() - _point->get_x();
    double deltaY = node->get_y() - _point->get_y();
    double distance = horizontalOnly ? std::fabs(deltaX)
                      : verticalOnly ? std::fabs(deltaY)
                                     : std::sqrt(deltaX * deltaX + deltaY * deltaY);
    // True when the coming step would pass the node: speed 100 and elapsed 0.02 make a step of 2,
    // so a distance of 1.5 snaps and one of 3 does not.
    if (speed * elapsed > distance) node = advancePath(true);
    if (!object || !object->velocity || speed == 0) return;
    // The end call may have emptied the list.
    if (!node) {
        cancel();
        return;
    }
    takeReferencePoint();
    // On the node there is no direction to take; calculateVelocity would see equal y values and
    // drive the object left.
    if (_point->equals(*node)) object->velocity->set(0, 0);
    else calculateVelocity(*node, horizontalOnly, verticalOnly);
    if (_autoRotate) {
        object->angularVelocity = 0;
        object->angularAcceleration = 0;
        object->set_angle(angle);
    }
    // A callback that restarted the path has cleared finished, so the new run goes on; otherwise
    // the velocity just set is zeroed.
    if (finished) cancel();
}

// The first matching mode below wins. One-way modes stay on their last node and finish; loops wrap
// and a yoyo turns round, with onComplete called at each end. With four nodes a yoyo turns index 4
// into 2 and -1 into 1, so it does not visit an end node twice in a row.
std::shared_ptr<TovPoint> TovPath::advancePath(bool snap) {
    auto node = nodeAt(nodeIndex);
    if (snap && node && object) {
        if (!(_mode & VERTICAL_ONLY)) {
            object->set_x(node->get_x());
            if (autoCenter) object->set_x(object->x - object->get_width() * 0.5);
        }
        if (!(_mode & HORIZONTAL_ONLY)) {
            object->set_y(node->get_y());
            if (autoCenter) object->set_y(object->y - object->get_height() * 0.5);
        }
    }
    nodeIndex += _inc;
    int32_t count = nodeCount();
    if (_mode & BACKWARD) {
        if (nodeIndex < 0) {
            nodeIndex = 0;
            // Must come before the callback; the other way round it would mark a path restarted
            // there as finished.
            onEnd();
            endCall();
        }
    } else if (_mode & LOOP_FORWARD) {
        if (nodeIndex >= count) {
            nodeIndex = 0;
            endCall();
        }
    } else if (_mode & LOOP_BACKWARD) {
        if (nodeIndex < 0) {
            nodeIndex = std::max(count - 1, 0);
            endCall();
        }
    } else if (_mode & YOYO) {
        if (_inc > 0 && nodeIndex >= count) {
            nodeIndex = std::max(count - 2, 0);
            _inc = -_inc;
            endCall();
        } else if (_inc <= 0 && nodeIndex < 0) {
            nodeIndex = count <= 1 ? std::max(count - 1, 0) : 1;
            _inc = -_inc;
            endCall();
        }
    } else if (nodeIndex >= count) {
        nodeIndex = count - 1;
        onEnd();
        endCall();
    }
    return nodeAt(nodeIndex);
}

// The angle is 0 for up, 90 for right, 180 for down and -90 for left. The single-axis modes leave
// the other velocity component alone.
void TovPath::calculateVelocity(TovPoint& node, bool horizontalOnly, bool verticalOnly) {
    if (!object || !object->velocity) return;
    TovPoint& velocity = *object->velocity;
    if (!_point) _point = TovPoint::get();
    TovPoint& point = *_point;
    if (horizontalOnly || point.get_y() == node.get_y()) {
        velocity.set_x(point.get_x() < node.get_x() ? speed : -speed);
        angle = velocity.get_x() < 0 ? -90 : 90;
        if (!horizontalOnly) velocity.set_y(0);
    } else if (verticalOnly || point.get_x() == node.get_x()) {
        velocity.set_y(point.get_y() < node.get_y() ? speed : -speed);
        angle = velocity.get_y() < 0 ? 0 : 180;
        if (!verticalOnly) velocity.set_x(0);
    } else {
        angle = point.angleBetween(node);
        velocity.set(0, -speed);
        velocity.rotate(*TovPoint::weak(0, 0), angle);
    }
}

void TovPath::cancel() {
    onEnd();
    if (object && object->velocity) object->velocity->set(0, 0);
}

// Restores the flag once and then forgets it, so the second call that cancel makes after
// advancePath leaves the object's flag alone.
void TovPath::onEnd() {
    finished = true;
    active = false;
    if (_wasObjectImmovable && object) object->set_immovable(*_wasObjectImmovable);
    _wasObjectImmovable.reset();
}

void TovPath::destroy() {
    TovDestroyUtil::putArray(nodes);
    nodes = nullptr;
    object = nullptr;
    onComplete = nullptr;
}

TovPath* TovPath::add(double x, double y) {
    insertNode(TovPoint::get(x, y), nodeCount());
    return this;
}

TovPath* TovPath::addAt(double x, double y, int32_t index) {
    if (index < 0) return this;
    insertNode(TovPoint::get(x, y), std::min(index, nodeCount()));
    return this;
}

TovPath* TovPath::addPoint(const std::shared_ptr<TovPoint>& node, bool asReference) {
    return addPointAt(node, nodeCount(), asReference);
}

// A reference shares the caller's point, so moving it moves the path; otherwise only the
// coordinates are taken over.
TovPath* TovPath::addPointAt(const std::shared_ptr<TovPoint>& node, int32_t index, bool asReference) {
    if (index < 0 || !node) return this;
    insertNode(asReference ? node : TovPoint::get(node->get_x(), node->get_y()), std::min(index, nodeCount()));
    return this;
}

// Looks for the same point object, not equal coordinates, and hands it back without calling put.
std::shared_ptr<TovPoint> TovPath::remove(const std::shared_ptr<TovPoint>& node) {
    if (!nodes) return nullptr;
    auto it = std::find(nodes->begin(), nodes->end(), node);
    if (it == nodes->end()) return nullptr;
    std::shared_ptr<TovPoint> removed = *it;
    nodes->erase(it);
    return removed;
}

// Negative indexes count from the end: with four nodes -1 removes the last, -9 the first, and 9
// the last.
std::shared_ptr<TovPoint> TovPath::removeAt(int32_t index) {
    int32_t count = nodeCount();
    if (count == 0) return nullptr;
    if (index >= count) index = count - 1;
    if (index < 0) index = std::max(count + index, 0);
    std::shared_ptr<TovPoint> removed = (*nodes)[static_cast<size_t>(index)];
    nodes->erase(nodes->begin() + index);
    return removed;
}

std::shared_ptr<TovPoint> TovPath::head() const { return nodeCount() > 0 ? nodes->front() : nullptr; }

std::shared_ptr<TovPoint> TovPath::tail() const { return nodeCount() > 0 ? nodes->back() : nullptr; }

int32_t TovPath::nodeCount() const { return nodes ? static_cast<int32_t>(nodes->size()) : 0; }

std::shared_ptr<TovPoint> TovPath::nodeAt(int32_t index) const {
    if (index < 0 || index >= nodeCount()) return nullptr;
    return (*nodes)[static_cast<size_t>(index)];
}

// index must lie in 0..nodeCount(); the callers see to that. The list is created with the first
// node.
void TovPath::insertNode(std::shared_ptr<TovPoint> node, int32_t index) {
    if (!nodes) nodes = std::make_shared<NodeList>();
    nodes->insert(nodes->begin() + index, std::move(node));
}

void TovPath::takeReferencePoint() {
    if (!_point) _point = TovPoint::get();
    _point->set(object->x, object->y);
    if (autoCenter) _point->add(object->get_width() * 0.5, object->get_height() * 0.5);
}

void TovPath::endCall() {
    if (onComplete) {
        // The copy keeps the function alive while it runs, even if it clears or replaces
        // onComplete, as destroy does.
        Callback callback = onComplete;
        callback(this);
    }
}

}  // namespace tovrina::util
