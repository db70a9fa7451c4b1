/*
 * Moves the error and its text into the event; the exception_ptr keeps the exception object alive
 * as long as the event holds it.
 */
#include "platform/events/UncaughtErrorEvent.h"

#include <utility>

namespace platform::events {

UncaughtErrorEvent::UncaughtErrorEvent(std::string type, bool bubbles, bool cancelable, std::exception_ptr error_,
                                       std::string text_)
    : Event(std::move(type), bubbles, cancelable), error(std::move(error_)), text(std::move(text_)) {}

}  // namespace platform::events
