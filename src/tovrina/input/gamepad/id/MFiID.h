/*
 * Raw numbers for one controller family, laid out without overlap: axes take 0 to 5, buttons 6 to
 * 20 and stick directions 21 to 28.
 */
#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of MFi controllers.
class MFiID {
public:
    static constexpr int32_t A = 6, B = 7, X = 8, Y = 9;
    static constexpr int32_t LB = 15, RB = 16;
    static constexpr int32_t BACK = 10, START = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14;
    static constexpr int32_t GUIDE = 11;
    static constexpr int32_t DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    // The direction numbers start right after DPAD_RIGHT (20) and must stay clear of the real
    // buttons, or a stick push would be indistinguishable from a button press.
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 25, .down = 26, .left = 27, .right = 28}};
    // Axes.
    static constexpr int32_t LEFT_TRIGGER = 4, RIGHT_TRIGGER = 5;
};

}  // namespace tovrina::input::gamepad::id
