#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/StageDisplayState.h"

namespace platform {

namespace display {
class Stage;
}

// The stage picture: 32-bit 0xAARRGGBB pixels, row-major, width × height. It covers the window at
// `scale` window pixels a picture pixel a side: the backend shows each picture pixel as a scale × scale
// block (nearest, no smoothing). The buffer is kept from frame to frame.
struct Picture {
    // The most the stage is ever rendered at: a larger window is rendered at 1/k of its size, for the
    // smallest whole k that fits, and enlarged k times when shown.
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t{1} << 24;  // 64 MiB of pixels
    // The k for a window of that size (1 when it fits as it is).
    static int scaleFor(int windowWidth, int windowHeight);

    int width = 0;
    int height = 0;
    int scale = 1;
    std::vector<uint32_t> pixels;
};

// What Lib::create asks of the window system.
struct WindowConfig {
    int width = 0;
    int height = 0;
    double frameRate = 60;
    uint32_t color = 0;
    int flags = 0;
    std::string title;
};

// A window system behind the stage: the sdl backend (a real window) or the headless one (tests).
class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window for the stage; failures raise runtime::Error.
    virtual void open(const WindowConfig& config, display::Stage& stage) = 0;
    // Runs the event loop. Returns true when the loop has ended for good (the window closed), false
    // when the caller drives frames itself (headless).
    virtual bool run() = 0;
    // Ends the loop after the current frame.
    virtual void quit() = 0;
    virtual void setDisplayState(display::StageDisplayState state) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

// The one step after each frame event: sizes the picture to the stage (at Picture::scaleFor of its
// size), fills it with the stage colour (opaque) and composites the display tree into it
// (render::Compositor), scaled down by that factor.
void compositeStage(display::Stage& stage, Picture& picture);

// What the platform services before each frame event: asynchronous asset loads hand their results
// to their handlers, and ended sounds raise "soundComplete", so neither happens inside a step.
void serviceBeforeFrame();

// Opens a URL with the desktop's handler: "xdg-open" started with the URL as its one argument
// (os::Process::spawnDetached, never a shell). URLs that are empty, start with '-' or hold control characters are refused.
// Returns false when refused or when the process could not be started.
bool openUrlExternally(const std::string& url);

}  // namespace platform
