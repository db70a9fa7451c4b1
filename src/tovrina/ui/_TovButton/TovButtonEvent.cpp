/*
 * Runs a button event's callback and then its sound, either of which may be absent, and releases
 * both on destroy.
 */
#include "tovrina/ui/_TovButton/TovButtonEvent.h"

#include "tovrina/system/TovSound.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::ui::_TovButton {

TovButtonEvent::TovButtonEvent(Callback cb, std::shared_ptr<system::TovSound> s)
    : callback(std::move(cb)), sound(std::move(s)) {}

void TovButtonEvent::fire() {
    if (callback) {
        Callback call = callback;  // the callback may replace itself
        call();
    }
    // Read after the callback, so a sound swapped there is the one played.
    if (sound) sound->play(true);
}

void TovButtonEvent::destroy() {
    callback = nullptr;
    sound = util::TovDestroyUtil::destroy(sound);
}

}  // namespace tovrina::ui::_TovButton
