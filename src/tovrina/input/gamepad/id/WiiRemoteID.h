#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of a Wii remote seen directly. One button number means a different physical button with
// the remote alone, with a nunchuk or with a classic controller; the mapping's attachment decides.
class WiiRemoteID {
public:
    // Remote alone.
    static constexpr int32_t REMOTE_ONE = 0, REMOTE_TWO = 1, REMOTE_A = 2, REMOTE_B = 3, REMOTE_PLUS = 4,
                             REMOTE_MINUS = 5, REMOTE_HOME = 6;
    // With a nunchuk.
    static constexpr int32_t NUNCHUK_A = 0, NUNCHUK_B = 1, NUNCHUK_C = 2, NUNCHUK_Z = 3, NUNCHUK_ONE = 4,
                             NUNCHUK_TWO = 5, NUNCHUK_PLUS = 6, NUNCHUK_MINUS = 7, NUNCHUK_HOME = 8;
    // With a classic controller.
    static constexpr int32_t CLASSIC_A = 0, CLASSIC_B = 1, CLASSIC_Y = 2, CLASSIC_X = 3, CLASSIC_L = 4, CLASSIC_R = 5,
                             CLASSIC_ZL = 6, CLASSIC_ZR = 7, CLASSIC_START = 8, CLASSIC_SELECT = 9, CLASSIC_HOME = 10,
                             CLASSIC_ONE = 11, CLASSIC_TWO = 12;
    // Axes.
    static constexpr int32_t REMOTE_TILT_PITCH = 2, REMOTE_TILT_ROLL = 3;
    static constexpr int32_t NUNCHUK_TILT_PITCH = 3, NUNCHUK_TILT_ROLL = 2;
    static constexpr int32_t REMOTE_NULL_AXIS = 4, NUNCHUK_NULL_AXIS = 4;
    // The remote's D-pad, reported as axes 0 and 1 while nothing is plugged in, read as a stick.
    static constexpr TovGamepadAnalogStick REMOTE_DPAD{0,
                                                       1,
                                                       {.up = 14,
                                                        .down = 15,
                                                        .left = 16,
                                                        .right = 17,
                                                        .threshold = 0.5,
                                                        .mode = TovAnalogToDigitalMode::ONLY_DIGITAL}};
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 32, .down = 33, .left = 34, .right = 35}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 36, .down = 37, .left = 38, .right = 39}};
    // The classic controller's L and R buttons, read as the triggers.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4, RIGHT_TRIGGER_FAKE = 5;
    // The D-pad stick's own direction numbers, and the buttons that mirror its axes.
    static constexpr int32_t REMOTE_DPAD_UP = 14, REMOTE_DPAD_DOWN = 15, REMOTE_DPAD_LEFT = 16, REMOTE_DPAD_RIGHT = 17;
    static constexpr int32_t REMOTE_DPAD_X = 18, REMOTE_DPAD_Y = 19;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 24, CLASSIC_DPAD_UP = 25, CLASSIC_DPAD_LEFT = 26,
                             CLASSIC_DPAD_RIGHT = 27;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 28, NUNCHUK_DPAD_UP = 29, NUNCHUK_DPAD_LEFT = 30,
                             NUNCHUK_DPAD_RIGHT = 31;
};

}  // namespace tovrina::input::gamepad::id
