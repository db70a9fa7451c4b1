/*
 * Raw numbers for one controller, where buttons and axes are separate spaces and each trigger has
 * both a button number and an axis number.
 */
#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of the OUYA controller.
class OUYAID {
public:
    static constexpr int32_t O = 0, U = 3, Y = 4, A = 1;
    static constexpr int32_t LB = 6, RB = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 10, RIGHT_STICK_CLICK = 11;
    static constexpr int32_t HOME = 2;
    // The triggers' digital states.
    static constexpr int32_t LEFT_TRIGGER = 8, RIGHT_TRIGGER = 9;
    static constexpr int32_t DPAD_LEFT = 13, DPAD_RIGHT = 14, DPAD_DOWN = 15, DPAD_UP = 16;
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 23, .down = 24, .left = 25, .right = 26}};
    // The axes are not consecutive, and both numbers also occur as buttons: 11 is
    // RIGHT_STICK_CLICK and 14 is DPAD_RIGHT, so a caller must know which space it is reading.
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{11, 14, {.up = 27, .down = 28, .left = 29, .right = 30}};
    // Axes.
    static constexpr int32_t LEFT_TRIGGER_ANALOG = 17, RIGHT_TRIGGER_ANALOG = 18;
};

}  // namespace tovrina::input::gamepad::id
