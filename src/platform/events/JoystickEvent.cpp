/*
 * Fills in a joystick event and checks it against the delivery bounds. The constructor leaves axis
 * empty, so axis values are set afterwards.
 */
#include "platform/events/JoystickEvent.h"

#include <utility>

namespace platform::events {

JoystickEvent::JoystickEvent(std::string type, bool bubbles, bool cancelable, int32_t device_, int32_t id_, double x_,
                             double y_, double z_)
    : Event(std::move(type), bubbles, cancelable), device(device_), id(id_), x(x_), y(y_), z(z_) {}

bool JoystickEvent::withinBounds() const {
    // MAX_DEVICES is exclusive and MAX_ID inclusive: device 15 with id 355 passes, device 16 does
    // not.
    return device >= 0 && device < MAX_DEVICES && id >= 0 && id <= MAX_ID && axis.size() <= MAX_AXES;
}

}  // namespace platform::events
