/*
 * Forwards named reads to the gamepad and stores no values, so each call gives what the gamepad
 * answers at that moment. Stick ids stand for a pair of axes and go through getXAxis or getYAxis;
 * triggers and the pointer are single axes and go through getAxis.
 */
#include "tovrina/input/gamepad/lists/TovGamepadAnalogValueList.h"

#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"

namespace tovrina::input::gamepad::lists {

using ID = TovGamepadInputID;

double TovGamepadAnalogValueList::get_LEFT_STICK_X() const { return getXAxis(ID::LEFT_ANALOG_STICK); }
double TovGamepadAnalogValueList::get_LEFT_STICK_Y() const { return getYAxis(ID::LEFT_ANALOG_STICK); }
double TovGamepadAnalogValueList::get_RIGHT_STICK_X() const { return getXAxis(ID::RIGHT_ANALOG_STICK); }
double TovGamepadAnalogValueList::get_RIGHT_STICK_Y() const { return getYAxis(ID::RIGHT_ANALOG_STICK); }
double TovGamepadAnalogValueList::get_LEFT_TRIGGER() const { return getAxis(ID::LEFT_TRIGGER); }
double TovGamepadAnalogValueList::get_RIGHT_TRIGGER() const { return getAxis(ID::RIGHT_TRIGGER); }
// No supportsPointer test is made here, unlike in TovGamepadPointerValueList; the gamepad's answer
// is passed on as it is.
double TovGamepadAnalogValueList::get_POINTER_X() const { return getAxis(ID::POINTER_X); }
double TovGamepadAnalogValueList::get_POINTER_Y() const { return getAxis(ID::POINTER_Y); }
double TovGamepadAnalogValueList::getAxis(int32_t id) const { return gamepad->getAxis(id); }
double TovGamepadAnalogValueList::getXAxis(int32_t id) const { return gamepad->getXAxis(id); }
double TovGamepadAnalogValueList::getYAxis(int32_t id) const { return gamepad->getYAxis(id); }

}  // namespace tovrina::input::gamepad::lists
