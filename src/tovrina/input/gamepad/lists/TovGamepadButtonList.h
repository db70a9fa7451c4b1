/*
 * Gives names to button queries: each getter hands a fixed input id to the inherited check, which
 * compares that button with the status set at construction. The class adds no state of its own.
 */
#pragma once
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/lists/TovBaseGamepadList.h"

namespace tovrina::input::gamepad::lists {

// One gamepad's buttons by name in one state: `gamepad->pressed->get_A()`. The triggers read the
// buttons that mirror them (the fake trigger ids), not the analog trigger ids.
class TovGamepadButtonList : public TovBaseGamepadList {
public:
    using TovBaseGamepadList::TovBaseGamepadList;

    // These are input ids, not raw numbers, so the model's mapping decides which button is meant:
    // LogitechMapping puts A at raw 1 and X at raw 0.
    bool get_A() const { return check(TovGamepadInputID::A); }
    bool get_B() const { return check(TovGamepadInputID::B); }
    bool get_X() const { return check(TovGamepadInputID::X); }
    bool get_Y() const { return check(TovGamepadInputID::Y); }
    bool get_LEFT_SHOULDER() const { return check(TovGamepadInputID::LEFT_SHOULDER); }
    bool get_RIGHT_SHOULDER() const { return check(TovGamepadInputID::RIGHT_SHOULDER); }
    bool get_BACK() const { return check(TovGamepadInputID::BACK); }
    bool get_START() const { return check(TovGamepadInputID::START); }
    bool get_LEFT_STICK_CLICK() const { return check(TovGamepadInputID::LEFT_STICK_CLICK); }
    bool get_RIGHT_STICK_CLICK() const { return check(TovGamepadInputID::RIGHT_STICK_CLICK); }
    bool get_GUIDE() const { return check(TovGamepadInputID::GUIDE); }
    bool get_DPAD_UP() const { return check(TovGamepadInputID::DPAD_UP); }
    bool get_DPAD_DOWN() const { return check(TovGamepadInputID::DPAD_DOWN); }
    bool get_DPAD_LEFT() const { return check(TovGamepadInputID::DPAD_LEFT); }
    bool get_DPAD_RIGHT() const { return check(TovGamepadInputID::DPAD_RIGHT); }
    // The analog id may lead to an axis number that is also a button's: in XInputID, 2 is both the
    // left trigger axis and X, so a button query by it could read X.
    bool get_LEFT_TRIGGER() const { return check(TovGamepadInputID::LEFT_TRIGGER_FAKE); }
    bool get_RIGHT_TRIGGER() const { return check(TovGamepadInputID::RIGHT_TRIGGER_FAKE); }
    // A model need not have these; LogitechMapping has no row for them, so its getRawID answers
    // -1.
    bool get_EXTRA_0() const { return check(TovGamepadInputID::EXTRA_0); }
    bool get_EXTRA_1() const { return check(TovGamepadInputID::EXTRA_1); }
    bool get_EXTRA_2() const { return check(TovGamepadInputID::EXTRA_2); }
    bool get_EXTRA_3() const { return check(TovGamepadInputID::EXTRA_3); }
};

}  // namespace tovrina::input::gamepad::lists
