/*
 * Builds an event from its type and flags; the target stays null until dispatch.
 */
#include "platform/events/Event.h"

#include <utility>

namespace platform::events {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

Event::~Event() = default;

}  // namespace platform::events
