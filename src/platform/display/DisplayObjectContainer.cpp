/*
 * Keeps the child list and the children's parent links in step, and tells objects when they reach
 * the stage. Additions go through addChildAt, which detaches the child from its old parent,
 * inserts and links it, then sends the event if this container is attached to a stage. Removals go
 * through removeChildAt, which clears the link and the sent flags of the whole subtree, so that a
 * later addition can send the event again.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "runtime/Error.h"

namespace platform::display {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that outlive their container (held elsewhere) are off any stage from now on.
    for (auto& c : children_) {
        c->parent_ = nullptr;
        markRemovedFromStage(c.get());
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) return nullptr;
    int index = get_numChildren();
    // The index counts after the child has left its old slot: with three children, moving one of
    // them to the top means index 2, not 3.
    if (child->parent_ == this) --index;  // moving to the top
    return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    // contains climbs from this container towards the root, so it finds the child among the
    // ancestors. Linking it would close a loop that parent walks never leave.
    if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                                static_cast<DisplayObjectContainer*>(child.get())->contains(this)))
        throw runtime::Error("An object cannot be added as a child of itself or one of its children.");
    int limit = get_numChildren() - (child->parent_ == this ? 1 : 0);
    if (index < 0 || index > limit) return nullptr;
    // The index is checked before this, so a refused one leaves the child where it was.
    if (child->parent_) child->parent_->removeChild(child.get());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (stageOfTree()) sendAddedToStage(child);
    return child;
}

void DisplayObjectContainer::sendAddedToStage(const std::shared_ptr<DisplayObject>& child) {
    // The subtree is collected first: listeners may add, remove or move objects, and those that
    // join the stage from inside a listener get their own event from their own addChild.
    std::vector<std::shared_ptr<DisplayObject>> order;
    // Children are pushed in reverse, so the first is popped next: parent, first child, its
    // descendants, second child.
    std::vector<std::shared_ptr<DisplayObject>> stack{child};
    while (!stack.empty()) {
        auto o = stack.back();
        stack.pop_back();
        order.push_back(o);
        if (auto c = dynamic_cast<DisplayObjectContainer*>(o.get()))
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) stack.push_back(*it);
    }
    for (auto& o : order) {
        // A listener run earlier in this loop may have taken this object off the stage or already
        // caused its event.
        if (o->addedToStageSent_ || !o->stageOfTree()) continue;
        // Set before the dispatch, so a nested send started by a listener skips this object unless
        // it was removed meanwhile.
        o->addedToStageSent_ = true;
        events::Event e(events::Event::ADDED_TO_STAGE);
        o->dispatchEvent(e);
    }
}

void DisplayObjectContainer::markRemovedFromStage(DisplayObject* o) {
    o->addedToStageSent_ = false;
    if (auto c = dynamic_cast<DisplayObjectContainer*>(o))
        for (auto& k : c->children_) markRemovedFromStage(k.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    // A non-child gives index -1, which removeChildAt answers with null.
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= get_numChildren()) return nullptr;
    // This copy keeps the child alive past the erase.
    auto child = children_[index];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markRemovedFromStage(child.get());
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= get_numChildren()) return nullptr;
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child) return -1;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    for (const DisplayObject* o = child; o; o = o->get_parent())
        if (o == this) return true;
    return false;
}

}  // namespace platform::display
