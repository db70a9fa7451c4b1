/*
 * Supplies the defaults that a model's mapping falls back on, and the lookup that turns a stick
 * axis into its mirror button. The lookup reads leftStick, rightStick and, for the Wii remotes,
 * attachment, so these must be set first.
 */
#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// NONE and -1 mean no match; a model overrides just the queries it can answer.
int32_t TovGamepadMapping::getID(int32_t) const { return TovGamepadInputID::NONE; }
int32_t TovGamepadMapping::getRawID(int32_t) const { return -1; }
bool TovGamepadMapping::isAxisForMotion(int32_t) const { return false; }
bool TovGamepadMapping::isAxisFlipped(int32_t) const { return false; }
int32_t TovGamepadMapping::axisIndexToRawID(int32_t) const { return -1; }
int32_t TovGamepadMapping::checkForFakeAxis(int32_t) const { return -1; }

TovGamepadAttachment TovGamepadMapping::set_attachment(TovGamepadAttachment value) {
    attachment = value;
    return value;
}

// Null has two meanings: the id names no stick, or the model lacks that stick.
const TovGamepadAnalogStick* TovGamepadMapping::getAnalogStick(int32_t id) const {
    if (id == TovGamepadInputID::LEFT_ANALOG_STICK) return leftStick;
    if (id == TovGamepadInputID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

std::optional<int32_t> TovGamepadMapping::stickMirror(const TovGamepadAnalogStick* stick, int32_t axisIndex,
                                                      int32_t onX, int32_t onY) {
    if (!stick) return std::nullopt;
    if (axisIndex == stick->x) return onX;
    if (axisIndex == stick->y) return onY;
    return std::nullopt;
}

std::optional<int32_t> TovGamepadMapping::mirrorStickAxes(int32_t axisIndex, int32_t leftX, int32_t leftY,
                                                          int32_t rightX, int32_t rightY) const {
    // Tests whether a match was found, not the button's number, so a mirror button 0 would count.
    // The left stick wins an axis that both share.
    if (auto n = stickMirror(leftStick, axisIndex, leftX, leftY)) return n;
    return stickMirror(rightStick, axisIndex, rightX, rightY);
}

int32_t TovGamepadMapping::mirrorAttachedAxes(int32_t axisIndex, int32_t dpadX, int32_t dpadY, int32_t leftX,
                                              int32_t leftY, int32_t rightX, int32_t rightY) const {
    // An attachment changes only the left stick's buttons; without a right stick the rightX and
    // rightY numbers go unused.
    bool attached =
        attachment == TovGamepadAttachment::WII_NUNCHUCK || attachment == TovGamepadAttachment::WII_CLASSIC_CONTROLLER;
    return mirrorStickAxes(axisIndex, attached ? leftX : dpadX, attached ? leftY : dpadY, rightX, rightY)
        .value_or(axisIndex);
}

}  // namespace tovrina::input::gamepad::mappings
