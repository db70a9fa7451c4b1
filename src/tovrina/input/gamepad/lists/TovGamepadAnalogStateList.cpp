/*
 * Answers whether a stick's axes are in the list's status. A stick id is resolved to its axis pair
 * through the gamepad's current mapping, each axis is turned into the raw id of its mirror button,
 * and that button's state is compared.
 */
#include "tovrina/input/gamepad/lists/TovGamepadAnalogStateList.h"

#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::lists {

using ID = TovGamepadInputID;

// The translation must come first: a bare axis number such as 0 could name an ordinary button.
bool TovGamepadAnalogStateList::checkRaw(int32_t axisIndex, int32_t s) const {
    return gamepad->checkStatusRaw(gamepad->mapping->axisIndexToRawID(axisIndex), s);
}

bool TovGamepadAnalogStateList::checkX(int32_t id) const {
    // The mapping may have no such stick; null then gives false.
    const TovGamepadAnalogStick* stick = gamepad->mapping->getAnalogStick(id);
    return stick && checkRaw(stick->x, status);
}

bool TovGamepadAnalogStateList::checkY(int32_t id) const {
    const TovGamepadAnalogStick* stick = gamepad->mapping->getAnalogStick(id);
    return stick && checkRaw(stick->y, status);
}

bool TovGamepadAnalogStateList::checkXY(int32_t id) const {
    const TovGamepadAnalogStick* stick = gamepad->mapping->getAnalogStick(id);
    if (!stick) return false;
    bool xIn = checkRaw(stick->x, status);
    bool yIn = checkRaw(stick->y, status);
    // Equal answers settle it: both axes in the state, or neither.
    if (xIn == yIn) return xIn;
    // Exactly one axis is in the state: the other must rest or have just come back.
    int32_t other = xIn ? stick->y : stick->x;
    // For JUST_PRESSED, x leaving centre while y is already held off centre gives false, since the
    // stick as a whole had moved earlier.
    return checkRaw(other, TovInputStatus::RELEASED) || checkRaw(other, TovInputStatus::JUST_RELEASED);
}

bool TovGamepadAnalogStateList::get_LEFT_STICK() const { return checkXY(ID::LEFT_ANALOG_STICK); }
bool TovGamepadAnalogStateList::get_LEFT_STICK_X() const { return checkX(ID::LEFT_ANALOG_STICK); }
bool TovGamepadAnalogStateList::get_LEFT_STICK_Y() const { return checkY(ID::LEFT_ANALOG_STICK); }
bool TovGamepadAnalogStateList::get_RIGHT_STICK() const { return checkXY(ID::RIGHT_ANALOG_STICK); }
bool TovGamepadAnalogStateList::get_RIGHT_STICK_X() const { return checkX(ID::RIGHT_ANALOG_STICK); }
bool TovGamepadAnalogStateList::get_RIGHT_STICK_Y() const { return checkY(ID::RIGHT_ANALOG_STICK); }

}  // namespace tovrina::input::gamepad::lists
