#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/events/JoystickEvent.h"

namespace platform::backend::headless {

// A backend without window or devices, driven by the caller: a virtual clock, queued input events
// and frames stepped one at a time. The stage picture is kept in memory.
//
//   auto* hb = HeadlessBackend::install();      // before Lib::create
//   Lib::create(onCreate, 480, 512, 60, 0, 156, "title");   // returns at once
//   hb->keyDown(90, 122); hb->step();            // events of the frame, then "enterFrame"
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Creates a backend, hands it to Lib and returns it (owned by Lib until Lib::shutdown()).
    static HeadlessBackend* install();

    // The virtual clock behind Lib::getTimer() (floor of the milliseconds), starting at 0. It takes
    // finite times only: setTime and advance ignore the others.
    double now() const { return clock_; }
    void setTime(double ms) {
        if (std::isfinite(ms)) clock_ = ms;
    }
    void advance(double ms) { setTime(clock_ + ms); }

    // One platform frame: advances the clock by `ms` (by default, and for a length that is negative,
    // infinite or not a number, one frame at the stage's current frame rate), raises the queued events
    // in order, raises "enterFrame" on the stage, then composites the stage picture. Errors escaping
    // listeners go to Lib::rethrow.
    void step(double ms = -1);
    // `count` frames of the stage's frame rate.
    void steps(int count);

    // Queued input, raised on the stage at the start of the next step, in order.
    void keyDown(int32_t keyCode, uint32_t charCode);
    void keyUp(int32_t keyCode, uint32_t charCode);
    void focusIn();
    void focusOut();
    // The user resized the window: the stage takes the size, bounded as Stage::setStageSize bounds it
    // (raising "resize" when it changed).
    void resize(int width, int height);
    // Positions are bounded as the stage bounds them (Stage::pointerMove).
    void mouseMove(double x, double y);
    // button: 0 left, 1 middle, 2 right (others are dropped); position in window pixels.
    void mouseButton(int button, bool down, double x, double y);
    void mouseWheel(int32_t delta);
    void mouseLeave();
    // Dropped unless within the bounds every backend keeps (JoystickEvent::withinBounds).
    void joystick(const events::JoystickEvent& e);
    // Any action to run at the start of the next step, with the queued events.
    void post(std::function<void()> action);
    size_t pendingEvents() const { return queue_.size(); }

    // The screen size full-screen display states resize the stage to.
    void setScreenSize(int width, int height) {
        screenW_ = width;
        screenH_ = height;
    }

    const Picture& picture() const { return picture_; }
    // The last picture as PNG bytes (empty before the first frame).
    std::vector<uint8_t> pictureAsPng() const;
    // 0xAARRGGBB at window pixel (x, y) of the last composited picture (through its scale), 0 outside it.
    uint32_t pixel(int x, int y) const;
    int framesRun() const { return frames_; }
    bool quitRequested() const { return quit_; }
    // Records of calls that would reach the desktop.
    const std::vector<bool>& cursorCalls() const { return cursorCalls_; }
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return messageBoxes_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const WindowConfig& config() const { return config_; }

    void open(const WindowConfig& config, display::Stage& stage) override;
    bool run() override { return false; }
    void quit() override { quit_ = true; }
    void setDisplayState(display::StageDisplayState state) override;
    void setCursorVisible(bool visible) override { cursorCalls_.push_back(visible); }
    void showMessageBox(const std::string& caption, const std::string& text) override;
    void openUrl(const std::string& url) override { urls_.push_back(url); }

private:
    display::Stage* stage_ = nullptr;
    WindowConfig config_;
    double clock_ = 0;
    int frames_ = 0;
    bool quit_ = false;
    int screenW_ = 1920, screenH_ = 1080;
    int windowW_ = 0, windowH_ = 0;
    std::vector<std::function<void()>> queue_;
    Picture picture_;
    std::vector<bool> cursorCalls_;
    std::vector<std::pair<std::string, std::string>> messageBoxes_;
    std::vector<std::string> urls_;
};

}  // namespace platform::backend::headless
