/*
 * Passes its arguments on to Event and adds no state.
 */
#include "platform/events/FocusEvent.h"

#include <utility>

namespace platform::events {

FocusEvent::FocusEvent(std::string type, bool bubbles, bool cancelable) : Event(std::move(type), bubbles, cancelable) {}

}  // namespace platform::events
