/*
 * Drives a stage without a window, on a virtual clock that moves only in step(). Input calls queue
 * actions, and the next step runs them in call order, then services the sound, dispatches the
 * frame event and composites the stage into picture_. install() makes the object the program's
 * backend and timer; until open() has supplied a stage, step() returns at once and leaves the
 * queue untouched.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <cmath>
#include <iostream>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "runtime/Numbers.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/render/PngCodec.h"

namespace platform::backend::headless {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend* HeadlessBackend::install() {
    auto b = std::make_unique<HeadlessBackend>();
    HeadlessBackend* raw = b.get();
    Lib::setBackend(std::move(b));
    // The timer reads the clock through the raw pointer, so it may be called only while this
    // backend exists.
    Lib::setTimer([raw] { return runtime::floorInt(raw->clock_); });  // wraps as the real clock does
    return raw;
}

void HeadlessBackend::open(const WindowConfig& config, display::Stage& stage) {
    // The mixer follows this backend's virtual clock unless a test installed its own device.
    if (!media::Audio::hasDevice()) HeadlessAudio::install();
    config_ = config;
    stage_ = &stage;
    windowW_ = config.width;
    windowH_ = config.height;
    stage.setDisplayStateHandler([this](display::StageDisplayState s) { setDisplayState(s); });
    // A size request resizes the window at once (and the stage with it) unless it is full screen.
    stage.setResizeHandler([this](int w, int h) {
        // A request made in full screen is dropped, not postponed, so windowW_ and windowH_ keep
        // the size that returning to NORMAL restores.
        if (stage_->get_displayState() != display::StageDisplayState::NORMAL) return;
        windowW_ = w;
        windowH_ = h;
        stage_->setStageSize(w, h);
    });
}

void HeadlessBackend::setDisplayState(display::StageDisplayState state) {
    if (!stage_) return;
    if (state == display::StageDisplayState::NORMAL) stage_->setStageSize(windowW_, windowH_);
    else stage_->setStageSize(screenW_, screenH_);
}

void HeadlessBackend::step(double ms) {
    if (!stage_) return;
    // Written as !(ms >= 0) so that NaN is caught along with negative values; these and infinity
    // become one frame's length, 20 ms at 50 frames a second. Zero is kept and runs a frame
    // without moving the clock.
    if (!(ms >= 0) || std::isinf(ms)) ms = 1000.0 / stage_->get_frameRate();
    // The clock moves first, so the queued actions, the sound and the frame listeners all see the
    // new time.
    clock_ += ms;
    // Events queued by listeners of this frame's events wait for the next frame.
    auto pending = std::move(queue_);
    // A moved-from container has no guaranteed contents; clearing it makes sure that no action
    // runs twice.
    queue_.clear();
    for (auto& action : pending) Lib::guard(action);
    // The mixer follows the virtual clock; ended sounds raise "soundComplete" before the frame event.
    serviceBeforeFrame();
    Lib::guard([this] {
        events::Event e(events::Event::ENTER_FRAME);
        stage_->dispatchEvent(e);
    });
    // Counted after the dispatch, so the frame's own listeners run before their frame is included.
    ++frames_;
    if (stage_) compositeStage(*stage_, picture_);
}

void HeadlessBackend::steps(int count) {
    for (int i = 0; i < count; ++i) step();
}

void HeadlessBackend::post(std::function<void()> action) { queue_.push_back(std::move(action)); }

namespace {
void sendKey(display::Stage* stage, const char* type, int32_t keyCode, uint32_t charCode) {
    // charCode is passed before keyCode, the reverse of this function's own order; both are
    // integers, so a swap would compile unnoticed.
    events::KeyboardEvent e(type, true, true, charCode, keyCode);
    stage->dispatchEvent(e);
}
}  // namespace

void HeadlessBackend::keyDown(int32_t keyCode, uint32_t charCode) {
    // stage_ is read when the action runs, not when it is queued, so a key may be sent before
    // open().
    post([this, keyCode, charCode] { sendKey(stage_, events::KeyboardEvent::KEY_DOWN, keyCode, charCode); });
}

void HeadlessBackend::keyUp(int32_t keyCode, uint32_t charCode) {
    post([this, keyCode, charCode] { sendKey(stage_, events::KeyboardEvent::KEY_UP, keyCode, charCode); });
}

void HeadlessBackend::focusIn() {
    post([this] {
        events::FocusEvent e(events::FocusEvent::FOCUS_IN);
        stage_->dispatchEvent(e);
    });
}

void HeadlessBackend::focusOut() {
    post([this] {
        events::FocusEvent e(events::FocusEvent::FOCUS_OUT);
        stage_->dispatchEvent(e);
    });
}

void HeadlessBackend::resize(int width, int height) {
    post([this, width, height] {
        // In full screen the stage still takes the new size, but the saved window size stays: an
        // 800 x 600 window resized to 1000 x 700 meanwhile returns to 800 x 600.
        if (stage_->get_displayState() == display::StageDisplayState::NORMAL) {
            windowW_ = width;
            windowH_ = height;
        }
        stage_->setStageSize(width, height);
    });
}

void HeadlessBackend::mouseMove(double x, double y) {
    post([this, x, y] { stage_->pointerMove(x, y); });
}

void HeadlessBackend::mouseButton(int button, bool down, double x, double y) {
    static const char* const names[3][2] = {
        {events::MouseEvent::MOUSE_UP, events::MouseEvent::MOUSE_DOWN},
        {events::MouseEvent::MIDDLE_MOUSE_UP, events::MouseEvent::MIDDLE_MOUSE_DOWN},
        {events::MouseEvent::RIGHT_MOUSE_UP, events::MouseEvent::RIGHT_MOUSE_DOWN}};
    // Other buttons are ignored before the table is indexed, and nothing is queued; button 2
    // pressed picks names[2][1], RIGHT_MOUSE_DOWN.
    if (button < 0 || button > 2) return;
    const char* type = names[button][down ? 1 : 0];
    post([this, type, x, y] { stage_->pointerButton(type, x, y); });
}

void HeadlessBackend::mouseWheel(int32_t delta) {
    post([this, delta] { stage_->pointerWheel(delta); });
}

void HeadlessBackend::mouseLeave() {
    post([this] { stage_->pointerLeave(); });
}

void HeadlessBackend::joystick(const events::JoystickEvent& ev) {
    if (!ev.withinBounds()) return;
    post([this, ev] {
        // The captured event is const inside the lambda, so a local copy is made for the dispatch.
        events::JoystickEvent e = ev;
        stage_->dispatchEvent(e);
    });
}

void HeadlessBackend::showMessageBox(const std::string& caption, const std::string& text) {
    // Recorded and printed at once, not queued for a step, and the caller continues without
    // waiting for an answer.
    messageBoxes_.emplace_back(caption, text);
    std::cerr << caption << ": " << text << std::endl;
}

std::vector<uint8_t> HeadlessBackend::pictureAsPng() const {
    if (picture_.width <= 0 || picture_.height <= 0) return {};
    return render::PngCodec::encode(picture_.pixels.data(), picture_.width, picture_.height);
}

uint32_t HeadlessBackend::pixel(int x, int y) const {
    // Negative values must be rejected before the division, which truncates towards zero: at scale
    // 2, x = -1 would become 0 and read a real pixel, while x = 5 correctly reads column 2.
    if (x < 0 || y < 0) return 0;
    x /= picture_.scale;
    y /= picture_.scale;
    if (x >= picture_.width || y >= picture_.height) return 0;
    return picture_.pixels[static_cast<size_t>(y) * picture_.width + x];
}

}  // namespace platform::backend::headless
