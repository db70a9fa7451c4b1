#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

namespace tovrina::input::gamepad::id {

// Raw ids of a Wii remote seen through a Mayflash adapter. As with the plain remote the meaning of a
// button number depends on the attachment; the remote's own buttons keep their numbers with a nunchuk.
class MayflashWiiRemoteID {
public:
    // Remote alone.
    static constexpr int32_t REMOTE_ONE = 0, REMOTE_TWO = 1, REMOTE_A = 2, REMOTE_B = 3, REMOTE_MINUS = 4,
                             REMOTE_PLUS = 5, REMOTE_HOME = 11;
    // With a nunchuk.
    static constexpr int32_t NUNCHUK_Z = 6, NUNCHUK_C = 7;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 12, NUNCHUK_DPAD_UP = 13, NUNCHUK_DPAD_LEFT = 14,
                             NUNCHUK_DPAD_RIGHT = 15;
    static constexpr int32_t NUNCHUK_MINUS = 4, NUNCHUK_PLUS = 5, NUNCHUK_HOME = 11;
    static constexpr int32_t NUNCHUK_ONE = 0, NUNCHUK_TWO = 1, NUNCHUK_A = 2, NUNCHUK_B = 3;
    // With a classic controller (ONE and TWO have no button number on this adapter).
    static constexpr int32_t CLASSIC_Y = 0, CLASSIC_X = 1, CLASSIC_B = 2, CLASSIC_A = 3, CLASSIC_L = 4, CLASSIC_R = 5,
                             CLASSIC_ZL = 6, CLASSIC_ZR = 7, CLASSIC_SELECT = 8, CLASSIC_START = 9, CLASSIC_HOME = 11;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 12, CLASSIC_DPAD_UP = 13, CLASSIC_DPAD_LEFT = 14,
                             CLASSIC_DPAD_RIGHT = 15;
    static constexpr int32_t CLASSIC_ONE = -1, CLASSIC_TWO = -1;
    // Axes.
    static constexpr int32_t NUNCHUK_POINTER_X = 2, NUNCHUK_POINTER_Y = 3;
    // The remote's D-pad, reported as axes 0 and 1 while nothing is plugged in, read as a stick.
    static constexpr TovGamepadAnalogStick REMOTE_DPAD{0,
                                                       1,
                                                       {.up = 22,
                                                        .down = 23,
                                                        .left = 24,
                                                        .right = 25,
                                                        .threshold = 0.5,
                                                        .mode = TovAnalogToDigitalMode::ONLY_DIGITAL}};
    static constexpr TovGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 26, .down = 27, .left = 28, .right = 29}};
    static constexpr TovGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 30, .down = 31, .left = 32, .right = 33}};
    // The classic controller's L and R buttons, read as the triggers.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4, RIGHT_TRIGGER_FAKE = 5;
    // The D-pad stick's own direction numbers.
    static constexpr int32_t REMOTE_DPAD_UP = 22, REMOTE_DPAD_DOWN = 23, REMOTE_DPAD_LEFT = 24, REMOTE_DPAD_RIGHT = 25;
};

}  // namespace tovrina::input::gamepad::id
