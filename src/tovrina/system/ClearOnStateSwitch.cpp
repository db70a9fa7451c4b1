/*
 * Adds and removes one listener on the state switch signal; listening_ records a successful
 * attach, so detach without one removes nothing.
 */
#include "tovrina/system/ClearOnStateSwitch.h"

#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"

namespace tovrina::system {

void ClearOnStateSwitch::attach() {
    if (!TovG::signals) return;
    TovG::signals->stateSwitched.add(listener_);
    listening_ = true;
}

void ClearOnStateSwitch::detach() {
    if (listening_ && TovG::signals) TovG::signals->stateSwitched.remove(listener_);
    listening_ = false;
}

}  // namespace tovrina::system
