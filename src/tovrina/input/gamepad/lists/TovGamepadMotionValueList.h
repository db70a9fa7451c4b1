#pragma once
#include <cstdint>

namespace tovrina::input::gamepad {
class TovGamepad;
}

namespace tovrina::input::gamepad::lists {

// A gamepad's tilt values; 0 on models that report no motion (asked at every read, so it follows a
// change of model).
class TovGamepadMotionValueList {
public:
    TovGamepad* gamepad;  // the owner

    explicit TovGamepadMotionValueList(TovGamepad* gamepad) : gamepad(gamepad) {}

    bool get_isSupported() const;
    double getAxis(int32_t id) const;
    double get_TILT_PITCH() const;
    double get_TILT_ROLL() const;
};

}  // namespace tovrina::input::gamepad::lists
