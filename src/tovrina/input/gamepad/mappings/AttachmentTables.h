#pragma once
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"
#include "tovrina/input/gamepad/TovGamepadAttachment.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

// What a Wii remote's mapping chooses by its attachment: one id table per attachment, and the sticks
// (the nunchuk's left stick; the classic controller's two sticks; the remote's D-pad alone).
struct AttachmentTables {
    IdTable remote;
    IdTable nunchuk;
    IdTable classic;
    const TovGamepadAnalogStick* dpad;
    const TovGamepadAnalogStick* left;
    const TovGamepadAnalogStick* right;

    constexpr const IdTable& of(TovGamepadAttachment attachment) const {
        switch (attachment) {
            case TovGamepadAttachment::WII_NUNCHUCK: return nunchuk;
            case TovGamepadAttachment::WII_CLASSIC_CONTROLLER: return classic;
            case TovGamepadAttachment::NONE: break;
        }
        return remote;
    }
    constexpr const TovGamepadAnalogStick* leftStickOf(TovGamepadAttachment attachment) const {
        return attachment == TovGamepadAttachment::NONE ? dpad : left;
    }
    constexpr const TovGamepadAnalogStick* rightStickOf(TovGamepadAttachment attachment) const {
        return attachment == TovGamepadAttachment::WII_CLASSIC_CONTROLLER ? right : nullptr;
    }
};

}  // namespace tovrina::input::gamepad::mappings
