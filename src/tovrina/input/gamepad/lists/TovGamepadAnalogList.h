/*
 * Bundles three views of one gamepad's analog input, all built in the constructor: one reads axis
 * values, the other two are the same state class bound to different statuses.
 */
#pragma once
#include <memory>

#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/lists/TovGamepadAnalogStateList.h"
#include "tovrina/input/gamepad/lists/TovGamepadAnalogValueList.h"

namespace tovrina::input::gamepad::lists {

// A gamepad's analog values (`analog->value`) and stick states (`analog->justMoved`, `analog->justReleased`).
class TovGamepadAnalogList {
public:
    std::shared_ptr<TovGamepadAnalogValueList> value;
    std::shared_ptr<TovGamepadAnalogStateList> justMoved;
    std::shared_ptr<TovGamepadAnalogStateList> justReleased;

    // The views keep the plain pointer, so sharing one of them does not keep the gamepad alive.
    explicit TovGamepadAnalogList(TovGamepad* gamepad)
        : value(std::make_shared<TovGamepadAnalogValueList>(gamepad)),
          justMoved(std::make_shared<TovGamepadAnalogStateList>(TovInputStatus::JUST_PRESSED, gamepad)),
          justReleased(std::make_shared<TovGamepadAnalogStateList>(TovInputStatus::JUST_RELEASED, gamepad)) {}
};

}  // namespace tovrina::input::gamepad::lists
