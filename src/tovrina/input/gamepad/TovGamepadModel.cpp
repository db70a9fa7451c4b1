/*
 * Turns a controller model into the text of its constant through a switch with one case per model.
 */
#include "tovrina/input/gamepad/TovGamepadModel.h"

namespace tovrina::input::gamepad {

std::string toString(TovGamepadModel model) {
    switch (model) {
        case TovGamepadModel::LOGITECH: return "LOGITECH";
        case TovGamepadModel::OUYA: return "OUYA";
        case TovGamepadModel::PS4: return "PS4";
        case TovGamepadModel::PSVITA: return "PSVITA";
        case TovGamepadModel::XINPUT: return "XINPUT";
        case TovGamepadModel::MAYFLASH_WII_REMOTE: return "MAYFLASH_WII_REMOTE";
        case TovGamepadModel::WII_REMOTE: return "WII_REMOTE";
        case TovGamepadModel::MFI: return "MFI";
        case TovGamepadModel::UNKNOWN: return "UNKNOWN";
    }
    // Reached only by a value outside the named constants, such as one cast from 9, which then
    // reads as UNKNOWN.
    return "UNKNOWN";
}

}  // namespace tovrina::input::gamepad
