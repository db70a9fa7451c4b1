#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform::events {

// Pointer events: sent to the display object under the pointer and bubbling up to the stage (see
// Stage::pointerMove). localX and localY are in the target's space, stageX and stageY in window
// client pixels.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, int32_t delta = 0);

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    // Wheel notches; positive when the wheel rolled away from the user.
    int32_t delta = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

}  // namespace platform::events
