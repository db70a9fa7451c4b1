#pragma once
#include <exception>
#include <string>

#include "platform/events/Event.h"

namespace platform::events {

// Sent to the root's loaderInfo.uncaughtErrorEvents when an error escapes a platform callback.
// A listener that calls preventDefault() keeps the program running.
class UncaughtErrorEvent : public Event {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    UncaughtErrorEvent(std::string type, bool bubbles, bool cancelable, std::exception_ptr error, std::string text);

    std::exception_ptr error;
    // The error's text form.
    std::string text;
};

}  // namespace platform::events
