/*
 * Reads pointer axes through the gamepad, gated by the current mapping's supportsPointer flag.
 */
#include "tovrina/input/gamepad/lists/TovGamepadPointerValueList.h"

#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::lists {

bool TovGamepadPointerValueList::get_isSupported() const { return gamepad->mapping->supportsPointer; }

// A result of 0 can mean no pointer support or a real reading of 0; get_isSupported tells them
// apart.
double TovGamepadPointerValueList::getAxis(int32_t id) const { return get_isSupported() ? gamepad->getAxis(id) : 0; }

double TovGamepadPointerValueList::get_X() const { return getAxis(TovGamepadInputID::POINTER_X); }
double TovGamepadPointerValueList::get_Y() const { return getAxis(TovGamepadInputID::POINTER_Y); }

}  // namespace tovrina::input::gamepad::lists
