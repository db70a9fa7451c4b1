#pragma once
#include <cstdint>

namespace tovrina::input::gamepad {
class TovGamepad;
}

namespace tovrina::input::gamepad::lists {

// A gamepad's pointer values; 0 on models that report no pointer (asked at every read, so it follows a
// change of model).
class TovGamepadPointerValueList {
public:
    TovGamepad* gamepad;  // the owner

    explicit TovGamepadPointerValueList(TovGamepad* gamepad) : gamepad(gamepad) {}

    bool get_isSupported() const;
    double getAxis(int32_t id) const;
    double get_X() const;
    double get_Y() const;
};

}  // namespace tovrina::input::gamepad::lists
