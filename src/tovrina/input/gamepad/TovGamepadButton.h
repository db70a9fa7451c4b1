#pragma once
#include <cstdint>

#include "tovrina/input/TovInput.h"

namespace tovrina::input::gamepad {

// The state record of one raw button of a gamepad; its ID is the raw button number.
class TovGamepadButton : public TovInput {
public:
    // Kept for game code; nothing in the engine changes it.
    double value = 0;

    explicit TovGamepadButton(int32_t rawID) : TovInput(rawID) {}
};

}  // namespace tovrina::input::gamepad
