#pragma once
#include <cstddef>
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

    // What a backend delivers: device numbers below MAX_DEVICES (the lowest free number is given, so
    // this many devices at once), ids from 0 to MAX_ID (the largest raw button id: SDL's 255 moved by
    // 100) and at most MAX_AXES axis values. Backends drop events outside these bounds, so that
    // nothing keyed by a device or id grows with a number from outside.
    static constexpr int32_t MAX_DEVICES = 16;
    static constexpr int32_t MAX_ID = 355;
    // Axis numbers 0 to 18: 18 is the largest axis number of any controller model the engine knows
    // (the OUYA pad's right analog trigger; its left one is 17), so every named axis can arrive.
    static constexpr size_t MAX_AXES = 19;
    // Whether the device and id lie within those bounds and the axis array within MAX_AXES.
    bool withinBounds() const;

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
