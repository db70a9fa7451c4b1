#pragma once
#include <cstdint>

namespace tovrina::input::gamepad {
class TovGamepad;
}

namespace tovrina::input::gamepad::lists {

// A view of one gamepad's buttons in one state (exact state, as TovGamepad::checkStatusRaw compares).
class TovBaseGamepadList {
public:
    int32_t status;
    TovGamepad* gamepad;  // the owner

    TovBaseGamepadList(int32_t status, TovGamepad* gamepad) : status(status), gamepad(gamepad) {}

    bool check(int32_t id) const;
    bool checkRaw(int32_t rawID) const;
    // Whether some existing button is in the list's state.
    bool get_ANY() const;
};

}  // namespace tovrina::input::gamepad::lists
