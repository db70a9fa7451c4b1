#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of the PS Vita. Both sticks press the same four direction numbers.
class PSVitaID {
public:
    static constexpr int32_t X = 6, CIRCLE = 7, SQUARE = 8, TRIANGLE = 9;
    static constexpr int32_t SELECT = 10, START = 12;
    static constexpr int32_t L = 15, R = 16;
    static constexpr int32_t DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 21, .down = 22, .left = 23, .right = 24}};
};

}  // namespace tovrina::input::gamepad::id
