#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of XInput controllers (also every controller of unknown model). Button and axis numbers are
// separate spaces: 2 is both the X button and the left trigger axis.
class XInputID {
public:
    static constexpr int32_t A = 0, B = 1, X = 2, Y = 3;
    static constexpr int32_t LB = 4, RB = 5;
    static constexpr int32_t BACK = 6, START = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9;
    static constexpr int32_t GUIDE = 10;
    static constexpr int32_t DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;
    // Axes.
    static constexpr int32_t LEFT_TRIGGER = 2, RIGHT_TRIGGER = 5;
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{3, 4, {.up = 25, .down = 26, .left = 27, .right = 28}};
};

}  // namespace tovrina::input::gamepad::id
