#pragma once
#include <string>

namespace platform::backend::sdl {

// Whether the sdl backend has a display to show its window on. Left to choose a video driver where
// there is none, SDL falls back to an off-screen one: the game would run unseen and look hung. So
// without DISPLAY or WAYLAND_DISPLAY the window is opened only when a video driver is asked for by
// name (SDL_VIDEODRIVER, e.g. "offscreen", "dummy" or "kmsdrm"). Empty values count as unset.
class DisplayCheck {
public:
    // Whether an X or Wayland display is named, so a message box can show.
    static bool hasDisplay(const char* display, const char* waylandDisplay);
    static bool hasDisplay();
    // The one-line reason the window cannot open, or empty when there is a display or a driver was
    // asked for.
    static std::string missingDisplay(const char* videoDriver, const char* display, const char* waylandDisplay);
    // The same for this process: SDL's video driver hint (the environment unless set in code) and the
    // environment.
    static std::string missingDisplay();
};

}  // namespace platform::backend::sdl
