/*
 * Translates a single SDL event into a pointer event for the stage, keeping no state between
 * calls. The result is empty when the event means nothing to the pointer, so a caller can offer it
 * whatever event it has.
 */
#include "platform/backend/sdl/MouseTranslation.h"

#include <algorithm>
#include <cstdint>

#include "platform/events/MouseEvent.h"

namespace platform::backend::sdl {

using events::MouseEvent;

// The wheel and leave results keep hasPosition false and x, y at 0; those zeros are not a pointer
// position.
std::optional<MouseInput> translateMouse(const SDL_Event& e) {
    MouseInput in;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            in.type = MouseEvent::MOUSE_MOVE;
            in.hasPosition = true;
            in.x = e.motion.x;
            in.y = e.motion.y;
            return in;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: in.type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP; break;
                case SDL_BUTTON_MIDDLE:
                    in.type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
                    break;
                case SDL_BUTTON_RIGHT:
                    in.type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
                    break;
                default: return std::nullopt;
            }
            in.hasPosition = true;
            in.x = e.button.x;
            in.y = e.button.y;
            return in;
        }
        case SDL_MOUSEWHEEL: {
            // A purely horizontal scroll arrives with y = 0.
            if (e.wheel.y == 0) return std::nullopt;
            in.type = MouseEvent::MOUSE_WHEEL;
            // INT32_MIN has no positive counterpart, so it is raised by one. A flipped wheel turns
            // 3 into -3.
            int32_t notches = std::max(e.wheel.y, -INT32_MAX);  // so that it can be negated
            in.delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            return in;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_LEAVE) return std::nullopt;
            in.type = events::Event::MOUSE_LEAVE;
            return in;
        default: return std::nullopt;
    }
}

}  // namespace platform::backend::sdl
