#pragma once
#include <cstdint>

namespace tovrina::input::gamepad {
class TovGamepad;
}

namespace tovrina::input::gamepad::lists {

// Whether a stick's axes are in one state, read from the buttons that mirror the axes: JUST_PRESSED
// means the axis has just moved off centre, JUST_RELEASED that it has just come back.
class TovGamepadAnalogStateList {
public:
    TovGamepad* gamepad;  // the owner
    int32_t status;

    TovGamepadAnalogStateList(int32_t status, TovGamepad* gamepad) : gamepad(gamepad), status(status) {}

    bool checkX(int32_t id) const;
    bool checkY(int32_t id) const;
    // Both axes in the state, or one of them while the other rests or has just come back.
    bool checkXY(int32_t id) const;
    // The mirror button of a raw axis in the state given (not the list's own).
    bool checkRaw(int32_t axisIndex, int32_t status) const;

    bool get_LEFT_STICK() const;
    bool get_LEFT_STICK_X() const;
    bool get_LEFT_STICK_Y() const;
    bool get_RIGHT_STICK() const;
    bool get_RIGHT_STICK_X() const;
    bool get_RIGHT_STICK_Y() const;
};

}  // namespace tovrina::input::gamepad::lists
