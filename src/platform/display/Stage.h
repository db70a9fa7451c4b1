#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"

namespace platform::display {

// The root of the display tree: the window's client area, in pixels (no HiDPI scaling).
// The backend owns the window; it resizes the stage (raising "resize"), sets the mouse position,
// and applies display-state changes through the handler it installs.
class Stage : public DisplayObjectContainer {
public:
    // The largest side a stage takes, and how far from the origin a pointer position goes: the
    // largest X11 coordinate, beyond any window. Sizes and positions from outside are bounded by it,
    // so that sums and products of stage sizes and positions stay well within 32-bit integers.
    static constexpr int kMaxSide = 32767;

    Stage(int width, int height, uint32_t color = 0);
    ~Stage() override;

    int get_stageWidth() const { return width_; }
    int get_stageHeight() const { return height_; }
    // Frames per second of "enterFrame". Values outside [0.01, 1000] are clamped; NaN is ignored.
    double get_frameRate() const { return frameRate_; }
    void set_frameRate(double fps);
    StageAlign get_align() const { return align_; }
    void set_align(StageAlign v) { align_ = v; }
    StageScaleMode get_scaleMode() const { return scaleMode_; }
    void set_scaleMode(StageScaleMode v) { scaleMode_ = v; }
    // Switching goes through the backend, which resizes the stage (raising "resize") when the window changes.
    StageDisplayState get_displayState() const { return displayState_; }
    void set_displayState(StageDisplayState v);
    // The backend's report that the window left or entered full screen by other means (the window
    // manager); nothing is asked of the window.
    void reportDisplayState(StageDisplayState v) { displayState_ = v; }
    uint32_t get_color() const { return color_; }
    void set_color(uint32_t v) { color_ = v & 0xFFFFFF; }

    // The last pointer position in window client pixels.
    double get_mouseX() const { return mouseX_; }
    double get_mouseY() const { return mouseY_; }
    void setMousePosition(double x, double y) {
        mouseX_ = x;
        mouseY_ = y;
    }

    // The backend's pointer input, positions in window client pixels (clamped to ±kMaxSide; an event
    // at a position that is not a number is dropped). Each moves the pointer first:
    // when the object under it changes, the old one gets "mouseOut" and the new one "mouseOver". Then
    // the event goes to the object under the pointer (PointerTarget) and bubbles up to the stage.
    void pointerMove(double x, double y);  // "mouseMove"
    // "mouseDown", "mouseUp", "middleMouseDown", ... ; buttonDown is set on "mouseDown".
    void pointerButton(const std::string& type, double x, double y);
    void pointerWheel(int32_t delta);  // "mouseWheel" where the pointer is
    // The pointer left the window: "mouseOut" to the object it was over, then "mouseLeave" to the stage.
    void pointerLeave();

    Stage* get_stage() const override { return const_cast<Stage*>(this); }

    // Asks the window system for a client area of this size; the stage follows when the window
    // changes (without a window system, at once).
    void resize(int width, int height);
    // The window's new client size, reported by the backend; raises "resize" when the size changed.
    // Sizes below 0 count as 0, above kMaxSide as kMaxSide (the constructor takes sizes the same way).
    void setStageSize(int width, int height);

    // Installed by the backend: applies a display state or a size request to the window.
    using DisplayStateHandler = std::function<void(StageDisplayState)>;
    void setDisplayStateHandler(DisplayStateHandler h) { displayStateHandler_ = std::move(h); }
    using ResizeHandler = std::function<void(int width, int height)>;
    void setResizeHandler(ResizeHandler h) { resizeHandler_ = std::move(h); }

private:
    int width_;
    int height_;
    uint32_t color_;
    double frameRate_ = 60;
    double mouseX_ = 0, mouseY_ = 0;
    std::weak_ptr<DisplayObject> over_;  // the object the pointer is over (empty: the stage or none)
    bool overStage_ = false;
    StageAlign align_ = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode_ = StageScaleMode::SHOW_ALL;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    DisplayStateHandler displayStateHandler_;
    ResizeHandler resizeHandler_;

    DisplayObject* movePointer(double x, double y);
    // The object the pointer is over (kept alive in `keep`), or null.
    DisplayObject* pointerOver(std::shared_ptr<DisplayObject>& keep);
    void sendMouse(DisplayObject* target, const std::string& type, int32_t delta = 0);
};

}  // namespace platform::display
