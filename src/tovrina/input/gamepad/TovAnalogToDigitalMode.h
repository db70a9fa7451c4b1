#pragma once
#include <string>

namespace tovrina::input::gamepad {

// Whether a stick presses digital direction buttons (ONLY_DIGITAL, BOTH) or not (ONLY_ANALOG); its
// analog values are always available.
enum class TovAnalogToDigitalMode { BOTH = 0, ONLY_DIGITAL = 1, ONLY_ANALOG = 2 };

// The constant's name ("BOTH").
std::string toString(TovAnalogToDigitalMode mode);

}  // namespace tovrina::input::gamepad
