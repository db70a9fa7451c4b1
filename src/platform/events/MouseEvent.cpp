/*
 * Builds a pointer event whose stage position starts as a copy of the local one; the button and
 * modifier flags start false.
 */
#include "platform/events/MouseEvent.h"

#include <utility>

namespace platform::events {

MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double localX_, double localY_, int32_t delta_)
    : Event(std::move(type), bubbles, cancelable),
      localX(localX_),
      localY(localY_),
      stageX(localX_),
      stageY(localY_),
      delta(delta_) {}

}  // namespace platform::events
