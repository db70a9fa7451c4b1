#pragma once
#include "tovrina/input/ITovInputManager.h"

namespace tovrina::input::gamepad {

// The engine's gamepad manager (TovG::gamepads), as far as the engine core drives it. Losing focus
// resets it; the devices and their buttons join with the gamepad input itself.
class TovGamepadManager : public ITovInputManager {
public:
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override {}
};

}  // namespace tovrina::input::gamepad
