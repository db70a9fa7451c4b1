#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Transform.h"
#include "platform/events/EventDispatcher.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class DisplayObjectContainer;
class LoaderInfo;
class Stage;

using FilterList = std::vector<std::shared_ptr<filters::BitmapFilter>>;

// A node of the display tree. Owned by its parent through shared_ptr; the parent link is raw.
// Properties are stored as given (alpha may leave [0,1]; the compositor clamps it).
class DisplayObject : public events::EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    // Tweens reach x, y, scaleX, scaleY, rotation and alpha of every display object by name
    // (runtime::FieldRegistry); visible and mouseEnabled are known but not numeric.
    using FieldClass = DisplayObject;

    DisplayObject();
    ~DisplayObject() override;

    double get_x() const { return x_; }
    void set_x(double v) { x_ = v; }
    double get_y() const { return y_; }
    void set_y(double v) { y_ = v; }
    double get_scaleX() const { return scaleX_; }
    void set_scaleX(double v) { scaleX_ = v; }
    double get_scaleY() const { return scaleY_; }
    void set_scaleY(double v) { scaleY_ = v; }
    // Degrees, clockwise on screen (y points down); stored as given.
    double get_rotation() const { return rotation_; }
    void set_rotation(double v) { rotation_ = v; }
    double get_alpha() const { return alpha_; }
    void set_alpha(double v) { alpha_ = v; }
    bool get_visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    const std::string& get_name() const { return name_; }
    void set_name(const std::string& v) { name_ = v; }
    bool get_mouseEnabled() const { return mouseEnabled_; }
    void set_mouseEnabled(bool v) { mouseEnabled_ = v; }

    // A copy of the list, or nothing; stored only.
    std::optional<FilterList> get_filters() const { return filters_; }
    void set_filters(std::optional<FilterList> v) { filters_ = std::move(v); }

    // Reading gives a copy; assigning takes effect at once.
    std::optional<geom::Rectangle> get_scrollRect() const { return scrollRect_; }
    void set_scrollRect(const std::optional<geom::Rectangle>& v) { scrollRect_ = v; }

    // transform.colorTransform: read a copy, change it, assign it back.
    Transform get_transform() { return Transform(this); }
    const geom::ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const geom::ColorTransform& ct) { colorTransform_ = ct; }

    // The parent container, null when the object is not in a tree.
    DisplayObjectContainer* get_parent() const { return parent_; }
    // The stage this object is on, or null. Virtual: a document class may answer the root's stage.
    virtual Stage* get_stage() const;
    // The stage this object is actually attached to through its parents (never overridden).
    Stage* stageOfTree() const;

    // The stage pointer position mapped into this object's space.
    double get_mouseX() const;
    double get_mouseY() const;

    std::shared_ptr<LoaderInfo> get_loaderInfo() const { return loaderInfo_; }
    void set_loaderInfo(std::shared_ptr<LoaderInfo> v) { loaderInfo_ = std::move(v); }

    // Local to parent: T(x, y) · R(rotation) · S(scaleX, scaleY).
    geom::Matrix localMatrix() const;
    // Local to stage: the product of the local matrices up to the root.
    geom::Matrix concatenatedMatrix() const;
    geom::Point globalToLocal(const geom::Point& p) const;
    geom::Point localToGlobal(const geom::Point& p) const;

    // A bubbling event goes to this object, then up through its parents to the top of its tree
    // (each kept alive while the event climbs); any other event goes to this object only.
    bool dispatchEvent(events::Event& event) override;

private:
    friend class DisplayObjectContainer;
    geom::Point stageMouseLocal() const;

    DisplayObjectContainer* parent_ = nullptr;
    bool addedToStageSent_ = false;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::string name_;
    std::optional<FilterList> filters_;
    std::optional<geom::Rectangle> scrollRect_;
    geom::ColorTransform colorTransform_;
    std::shared_ptr<LoaderInfo> loaderInfo_;
};

}  // namespace platform::display
