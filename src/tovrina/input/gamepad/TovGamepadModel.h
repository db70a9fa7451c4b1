#pragma once
#include <string>

namespace tovrina::input::gamepad {

// The controller models the engine knows; each has its mapping (UNKNOWN uses the XInput one).
enum class TovGamepadModel {
    LOGITECH = 0,
    OUYA = 1,
    PS4 = 2,
    PSVITA = 3,
    XINPUT = 4,
    MAYFLASH_WII_REMOTE = 5,
    WII_REMOTE = 6,
    MFI = 7,
    UNKNOWN = 8
};

// The constant's name ("XINPUT").
std::string toString(TovGamepadModel model);

}  // namespace tovrina::input::gamepad
