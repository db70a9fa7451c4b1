#pragma once
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

// The rows both Wii remote mappings (the remote seen directly and through a Mayflash adapter) share
// for each attachment, by the button names of the model's raw id class; each mapping joins its own
// rows (motion or pointer axes, the classic controller's ONE and TWO) after them.
template <class RawID>
struct WiiRemoteRows {
    using ID = TovGamepadInputID;
    static constexpr int32_t SAME = IdTable::SAME;

    static constexpr IdTable::Row REMOTE[] = {
        {ID::A, RawID::REMOTE_A, SAME},
        {ID::B, RawID::REMOTE_B, SAME},
        {ID::X, RawID::REMOTE_ONE, SAME},
        {ID::Y, RawID::REMOTE_TWO, SAME},
        {ID::BACK, RawID::REMOTE_MINUS, SAME},
        {ID::START, RawID::REMOTE_PLUS, SAME},
        {ID::GUIDE, RawID::REMOTE_HOME, SAME},
        {ID::DPAD_UP, RawID::REMOTE_DPAD_UP, SAME},
        {ID::DPAD_DOWN, RawID::REMOTE_DPAD_DOWN, SAME},
        {ID::DPAD_LEFT, RawID::REMOTE_DPAD_LEFT, SAME},
        {ID::DPAD_RIGHT, RawID::REMOTE_DPAD_RIGHT, SAME},
    };

    static constexpr IdTable::Row NUNCHUK[] = {
        {ID::A, RawID::NUNCHUK_A, SAME},
        {ID::B, RawID::NUNCHUK_B, SAME},
        {ID::X, RawID::NUNCHUK_ONE, SAME},
        {ID::Y, RawID::NUNCHUK_TWO, SAME},
        {ID::LEFT_SHOULDER, RawID::NUNCHUK_C, SAME},
        {ID::BACK, RawID::NUNCHUK_MINUS, SAME},
        {ID::START, RawID::NUNCHUK_PLUS, SAME},
        {ID::GUIDE, RawID::NUNCHUK_HOME, SAME},
        {ID::DPAD_UP, RawID::NUNCHUK_DPAD_UP, SAME},
        {ID::DPAD_DOWN, RawID::NUNCHUK_DPAD_DOWN, SAME},
        {ID::DPAD_LEFT, RawID::NUNCHUK_DPAD_LEFT, SAME},
        {ID::DPAD_RIGHT, RawID::NUNCHUK_DPAD_RIGHT, SAME},
        {ID::LEFT_TRIGGER, RawID::NUNCHUK_Z, SAME},
    };

    // The classic controller's face buttons by position: its A is B, its B is A, its Y is X, its X is Y.
    static constexpr IdTable::Row CLASSIC[] = {
        {ID::A, RawID::CLASSIC_B, SAME},
        {ID::B, RawID::CLASSIC_A, SAME},
        {ID::X, RawID::CLASSIC_Y, SAME},
        {ID::Y, RawID::CLASSIC_X, SAME},
        {ID::LEFT_SHOULDER, RawID::CLASSIC_ZL, SAME},
        {ID::RIGHT_SHOULDER, RawID::CLASSIC_ZR, SAME},
        {ID::BACK, RawID::CLASSIC_SELECT, SAME},
        {ID::START, RawID::CLASSIC_START, SAME},
        {ID::GUIDE, RawID::CLASSIC_HOME, SAME},
        {ID::DPAD_UP, RawID::CLASSIC_DPAD_UP, SAME},
        {ID::DPAD_DOWN, RawID::CLASSIC_DPAD_DOWN, SAME},
        {ID::DPAD_LEFT, RawID::CLASSIC_DPAD_LEFT, SAME},
        {ID::DPAD_RIGHT, RawID::CLASSIC_DPAD_RIGHT, SAME},
        {ID::LEFT_TRIGGER, RawID::CLASSIC_L, SAME},
        {ID::RIGHT_TRIGGER, RawID::CLASSIC_R, SAME},
    };
};

}  // namespace tovrina::input::gamepad::mappings
