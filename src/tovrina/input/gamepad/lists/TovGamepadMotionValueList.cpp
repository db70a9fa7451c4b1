/*
 * Reads tilt axes through the gamepad, but only when its current mapping reports motion support.
 */
#include "tovrina/input/gamepad/lists/TovGamepadMotionValueList.h"

#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::lists {

bool TovGamepadMotionValueList::get_isSupported() const { return gamepad->mapping->supportsMotion; }

// The test covers whatever id is passed, not just the tilt ids, so without motion support every
// axis reads 0 here.
double TovGamepadMotionValueList::getAxis(int32_t id) const { return get_isSupported() ? gamepad->getAxis(id) : 0; }

double TovGamepadMotionValueList::get_TILT_PITCH() const { return getAxis(TovGamepadInputID::TILT_PITCH); }
double TovGamepadMotionValueList::get_TILT_ROLL() const { return getAxis(TovGamepadInputID::TILT_ROLL); }

}  // namespace tovrina::input::gamepad::lists
