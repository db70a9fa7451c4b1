/*
 * Turns a mode into its constant's name; a value outside the enumeration falls through the switch
 * and reads as "BOTH".
 */
#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"

namespace tovrina::input::gamepad {

std::string toString(TovAnalogToDigitalMode mode) {
    switch (mode) {
        case TovAnalogToDigitalMode::BOTH: return "BOTH";
        case TovAnalogToDigitalMode::ONLY_DIGITAL: return "ONLY_DIGITAL";
        case TovAnalogToDigitalMode::ONLY_ANALOG: return "ONLY_ANALOG";
    }
    return "BOTH";
}

}  // namespace tovrina::input::gamepad
