/*
 * Decides from the video driver hint and the two display variables whether a window can be opened;
 * the overloads without parameters read this process's values and pass them to the ones that take
 * them as arguments.
 */
#include "platform/backend/sdl/DisplayCheck.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace platform::backend::sdl {

namespace {
// The pointer is tested first because getenv gives null for an unset variable.
bool named(const char* value) { return value && *value; }
}  // namespace

bool DisplayCheck::hasDisplay(const char* display, const char* waylandDisplay) {
    return named(display) || named(waylandDisplay);
}

bool DisplayCheck::hasDisplay() { return hasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")); }

std::string DisplayCheck::missingDisplay(const char* videoDriver, const char* display, const char* waylandDisplay) {
    if (named(videoDriver) || hasDisplay(display, waylandDisplay)) return "";
    return "No display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set "
           "(SDL_VIDEODRIVER=offscreen runs the game without a window)";
}

std::string DisplayCheck::missingDisplay() {
    return missingDisplay(SDL_GetHint(SDL_HINT_VIDEODRIVER), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace platform::backend::sdl
