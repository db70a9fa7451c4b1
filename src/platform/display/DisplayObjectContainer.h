#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

// A display object with children, drawn in index order (later on top). Adding a child that has a
// parent moves it. Out-of-range indexes and non-children are no-ops that return null (-1 for an
// index). "addedToStage" is sent synchronously inside addChild/addChildAt to the child and then
// its descendants (depth-first, index order) when the container is on the stage.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adding an ancestor of this container (or the container itself) raises a runtime::Error.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    int get_numChildren() const { return static_cast<int>(children_.size()); }
    // True for the container itself and for every descendant.
    bool contains(const DisplayObject* child) const;
    bool contains(const std::shared_ptr<DisplayObject>& child) const { return contains(child.get()); }

    bool get_mouseChildren() const { return mouseChildren_; }
    void set_mouseChildren(bool v) { mouseChildren_ = v; }

    // The children in drawing order, for the compositor.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

private:
    void sendAddedToStage(const std::shared_ptr<DisplayObject>& child);
    static void markRemovedFromStage(DisplayObject* o);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform::display
