#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform::events {

// "keyDown" / "keyUp". A key-down and its key-up carry the same keyCode and charCode.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = true, uint32_t charCode = 0,
                  int32_t keyCode = 0, int32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                  bool shiftKey = false);

    int32_t keyCode = 0;
    uint32_t charCode = 0;
    int32_t keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

}  // namespace platform::events
