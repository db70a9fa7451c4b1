/*
 * Raw numbers for one controller, with buttons and axes counted separately: 3 is both TRIANGLE and
 * the L2 axis, 4 both L1 and the R2 axis.
 */
#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of the PS4 controller.
class PS4ID {
public:
    static constexpr int32_t SQUARE = 0, X = 1, CIRCLE = 2, TRIANGLE = 3;
    static constexpr int32_t L1 = 4, R1 = 5;
    static constexpr int32_t SHARE = 8, OPTIONS = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10, RIGHT_STICK_CLICK = 11;
    static constexpr int32_t PS = 12, TOUCHPAD_CLICK = 13;
    // Axes.
    static constexpr int32_t L2 = 3, R2 = 4;
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 27, .down = 28, .left = 29, .right = 30}};
    // The vertical axis is 5, not 3, because the triggers occupy axes 3 and 4 between the stick's
    // two axes.
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 5, {.up = 31, .down = 32, .left = 33, .right = 34}};
    static constexpr int32_t DPAD_LEFT = 15, DPAD_RIGHT = 16, DPAD_DOWN = 17, DPAD_UP = 18;
};

}  // namespace tovrina::input::gamepad::id
