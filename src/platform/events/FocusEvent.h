#pragma once
#include "platform/events/Event.h"

namespace platform::events {

// "focusIn" / "focusOut": the window gained or lost the keyboard focus.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false);
};

}  // namespace platform::events
