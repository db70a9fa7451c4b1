#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::backend::sdl {

// What one SDL event means for the stage's pointer: `type` is the pointer event ("mouseMove",
// "mouseDown", ..., "mouseWheel", "mouseLeave"); `hasPosition` tells whether (x, y) is a new pointer
// position.
struct MouseInput {
    std::string type;
    bool hasPosition = false;
    double x = 0;
    double y = 0;
    int32_t delta = 0;
    bool operator==(const MouseInput&) const = default;
};

// Left, middle and right buttons, the vertical wheel (one per notch, negated when flipped), pointer
// motion and leaving the window. Nothing for other events (X1/X2 buttons, horizontal wheel).
std::optional<MouseInput> translateMouse(const SDL_Event& e);

}  // namespace platform::backend::sdl
