#pragma once
#include <cstdint>
#include <vector>

#include "platform/events/Event.h"

namespace platform::events {

// Game controller and joystick events, sent to the stage.
// "deviceAdded" carries the model code in x (0 game controller, 1 other joystick); "axisMove" carries the
// device's full current axis array; "hatMove" x/y in -1..1; "ballMove" x/y relative motion.
class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    explicit JoystickEvent(std::string type, bool bubbles = false, bool cancelable = false, int32_t device = 0,
                           int32_t id = 0, double x = 0, double y = 0, double z = 0);

    int32_t device = 0;
    int32_t id = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<double> axis;
};

}  // namespace platform::events
