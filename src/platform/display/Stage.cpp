/*
 * Turns the backend's pointer, size and display-state input into stage state, events and handler
 * calls. Moves, buttons and the wheel all pass through movePointer, which stores the position,
 * finds the target and sends mouseOut and mouseOver when it changed; the caller then sends its own
 * event to the object returned. The object last under the pointer is remembered weakly in over_,
 * or by overStage_ when it is the stage itself.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/PointerTarget.h"
#include "platform/events/MouseEvent.h"

namespace platform::display {

namespace {
int boundedSide(int side) { return std::clamp(side, 0, Stage::kMaxSide); }
double boundedPosition(double v) { return std::clamp(v, -double{Stage::kMaxSide}, double{Stage::kMaxSide}); }
}  // namespace

// The colour keeps its low 24 bits: 0xFF102030 is stored as 0x102030.
Stage::Stage(int width, int height, uint32_t color)
    : width_(boundedSide(width)), height_(boundedSide(height)), color_(color & 0xFFFFFF) {}

Stage::~Stage() = default;

void Stage::set_frameRate(double fps) {
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::set_displayState(StageDisplayState v) {
    if (v == displayState_) return;
    // Stored before the handler runs, so setting the same state again from inside it returns at
    // the check above.
    displayState_ = v;
    if (displayStateHandler_) displayStateHandler_(v);
}

void Stage::resize(int width, int height) {
    if (resizeHandler_) resizeHandler_(width, height);
    else setStageSize(width, height);
}

void Stage::setStageSize(int width, int height) {
    width = boundedSide(width);
    height = boundedSide(height);
    // Compared after clamping: on a stage already 32767 wide, a report of 40000 at the same height
    // raises no event.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    events::Event e(events::Event::RESIZE);
    dispatchEvent(e);
}

void Stage::sendMouse(DisplayObject* target, const std::string& type, int32_t delta) {
    geom::Point local = target->globalToLocal(geom::Point(mouseX_, mouseY_));
    events::MouseEvent e(type, true, false, local.x, local.y, delta);
    // The constructor copied the local position into these fields; the stage position replaces it.
    e.stageX = mouseX_;
    e.stageY = mouseY_;
    e.buttonDown = type == events::MouseEvent::MOUSE_DOWN;
    target->dispatchEvent(e);
}

DisplayObject* Stage::pointerOver(std::shared_ptr<DisplayObject>& keep) {
    if (overStage_) return this;
    // Only while it still exists and stays on this stage.
    keep = over_.lock();
    return keep && keep->stageOfTree() == this ? keep.get() : nullptr;
}

DisplayObject* Stage::movePointer(double x, double y) {
    x = boundedPosition(x);
    y = boundedPosition(y);
    setMousePosition(x, y);
    DisplayObject* target = PointerTarget::find(*this, x, y);
    // Keeps the target alive while mouseOut listeners run, as they may drop it before its
    // mouseOver is sent. The stage leaves this null and is tracked by overStage_.
    auto held = target == this ? nullptr : target->weak_from_this().lock();
    std::shared_ptr<DisplayObject> previous;
    DisplayObject* before = pointerOver(previous);
    if (before == target) return target;
    // Recorded before any event goes out, so a listener that moves the pointer again is compared
    // with the new target.
    over_ = held;
    overStage_ = target == this;
    if (before) sendMouse(before, events::MouseEvent::MOUSE_OUT);
    sendMouse(target, events::MouseEvent::MOUSE_OVER);
    // A listener may have changed the tree; the event goes to what is under the pointer now.
    return PointerTarget::find(*this, x, y);
}

void Stage::pointerMove(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return;
    sendMouse(movePointer(x, y), events::MouseEvent::MOUSE_MOVE);
}

void Stage::pointerButton(const std::string& type, double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return;
    sendMouse(movePointer(x, y), type);
}

void Stage::pointerWheel(int32_t delta) {
    // Repeats the stored position, so a tree that changed under a resting pointer gets its
    // mouseOut and mouseOver first.
    sendMouse(movePointer(mouseX_, mouseY_), events::MouseEvent::MOUSE_WHEEL, delta);
}

void Stage::pointerLeave() {
    std::shared_ptr<DisplayObject> previous;
    DisplayObject* before = pointerOver(previous);
    // Forgotten before mouseOut is sent, so the next move raises mouseOver even on the same
    // object.
    over_.reset();
    overStage_ = false;
    if (before) sendMouse(before, events::MouseEvent::MOUSE_OUT);
    events::Event e(events::Event::MOUSE_LEAVE);
    dispatchEvent(e);
}

}  // namespace platform::display
