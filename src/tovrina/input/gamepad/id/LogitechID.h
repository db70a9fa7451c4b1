/*
 * Names for the raw button and axis numbers that LogitechMapping ties to input ids; each stick
 * constant bundles two axis numbers with four direction numbers of its own.
 */
#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of Logitech controllers. The guide button is -5, the only raw id below -1.
class LogitechID {
public:
    // The names count from one and the values from zero, so TEN is 9; LogitechMapping uses SEVEN
    // (6) and EIGHT (7) as the triggers.
    static constexpr int32_t ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5, SEVEN = 6, EIGHT = 7, NINE = 8,
                             TEN = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10, RIGHT_STICK_CLICK = 11;
    static constexpr int32_t DPAD_UP = 16, DPAD_DOWN = 17, DPAD_LEFT = 18, DPAD_RIGHT = 19;
    static constexpr int32_t LOGITECH = -5;
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 24, .down = 25, .left = 26, .right = 27}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 28, .down = 29, .left = 30, .right = 31}};
};

}  // namespace tovrina::input::gamepad::id
