#pragma once
#include <cstdint>

namespace tovrina::input::gamepad {
class TovGamepad;
}

namespace tovrina::input::gamepad::lists {

// One gamepad's analog values by name: sticks, triggers and the pointer.
class TovGamepadAnalogValueList {
public:
    TovGamepad* gamepad;  // the owner

    explicit TovGamepadAnalogValueList(TovGamepad* gamepad) : gamepad(gamepad) {}

    double get_LEFT_STICK_X() const;
    double get_LEFT_STICK_Y() const;
    double get_RIGHT_STICK_X() const;
    double get_RIGHT_STICK_Y() const;
    double get_LEFT_TRIGGER() const;
    double get_RIGHT_TRIGGER() const;
    double get_POINTER_X() const;
    double get_POINTER_Y() const;
    double getAxis(int32_t id) const;
    double getXAxis(int32_t id) const;
    double getYAxis(int32_t id) const;
};

}  // namespace tovrina::input::gamepad::lists
