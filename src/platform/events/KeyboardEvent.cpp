/*
 * Stores the key codes, location and modifier flags as given. The parameters take charCode before
 * keyCode, the reverse of the field order, which matters for positional arguments.
 */
#include "platform/events/KeyboardEvent.h"

#include <utility>

namespace platform::events {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, uint32_t charCode_, int32_t keyCode_,
                             int32_t keyLocation_, bool ctrlKey_, bool altKey_, bool shiftKey_)
    : Event(std::move(type), bubbles, cancelable),
      keyCode(keyCode_),
      charCode(charCode_),
      keyLocation(keyLocation_),
      ctrlKey(ctrlKey_),
      altKey(altKey_),
      shiftKey(shiftKey_) {}

}  // namespace platform::events
