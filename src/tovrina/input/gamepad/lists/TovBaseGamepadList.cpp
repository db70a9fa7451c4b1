/*
 * Answers state queries by passing the list's fixed status to the gamepad, by input id or by raw
 * id.
 */
#include "tovrina/input/gamepad/lists/TovBaseGamepadList.h"

#include "tovrina/input/gamepad/TovGamepad.h"

namespace tovrina::input::gamepad::lists {

bool TovBaseGamepadList::check(int32_t id) const { return gamepad->checkStatus(id, status); }

bool TovBaseGamepadList::checkRaw(int32_t rawID) const { return gamepad->checkStatusRaw(rawID, status); }

bool TovBaseGamepadList::get_ANY() const {
    // Slots may be null; with no buttons at all the answer is false.
    for (auto& button : gamepad->buttons)
        if (button && gamepad->checkStatusRaw(button->ID, status)) return true;
    return false;
}

}  // namespace tovrina::input::gamepad::lists
