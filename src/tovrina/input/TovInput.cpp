/*
 * Moves a key record between its up and held states: events set the transient states, and update
 * settles them once `last` shows they have lasted a step.
 */
#include "tovrina/input/TovInput.h"

namespace tovrina::input {

namespace {
constexpr int32_t JUST_RELEASED = TovInputStatus::JUST_RELEASED;
constexpr int32_t RELEASED = TovInputStatus::RELEASED;
constexpr int32_t PRESSED = TovInputStatus::PRESSED;
constexpr int32_t JUST_PRESSED = TovInputStatus::JUST_PRESSED;
}  // namespace

void TovInput::press() {
    last = current;
    // A repeated press on a held key gives PRESSED, so it does not count as a new press.
    current = get_pressed() ? PRESSED : JUST_PRESSED;
}

void TovInput::release() {
    last = current;
    current = get_pressed() ? JUST_RELEASED : RELEASED;
}

void TovInput::update() {
    // After a press, the first update just copies JUST_PRESSED into `last`; the second finds both
    // equal and moves on to PRESSED.
    if (last == JUST_RELEASED && current == JUST_RELEASED) current = RELEASED;
    else if (last == JUST_PRESSED && current == JUST_PRESSED) current = PRESSED;
    last = current;
}

void TovInput::reset() {
    current = RELEASED;
    last = RELEASED;
}

bool TovInput::hasState(int32_t status) const {
    switch (status) {
        case JUST_RELEASED: return get_justReleased();
        case RELEASED: return get_released();
        // Also true for JUST_PRESSED, as RELEASED is for JUST_RELEASED.
        case PRESSED: return get_pressed();
        case JUST_PRESSED: return get_justPressed();
        default: return false;
    }
}

}  // namespace tovrina::input
