/*
 * Builds the debug text of a stick definition by handing label and value pairs to getDebugString;
 * x, y and the raw numbers go in as stored, while mode is first turned into its name.
 */
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"

#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::input::gamepad {

using util::LabelValuePair;

std::string TovGamepadAnalogStick::toString() const {
    return util::TovStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", gamepad::toString(mode)),
    });
}

}  // namespace tovrina::input::gamepad
