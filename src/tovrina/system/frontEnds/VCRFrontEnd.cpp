#include "tovrina/system/frontEnds/VCRFrontEnd.h"

#include "platform/ui/Mouse.h"
#include "tovrina/TovG.h"
#include "tovrina/input/mouse/TovMouse.h"

namespace tovrina::system::frontEnds {

namespace {
// The mouse manager decides whether the platform cursor is its cursor.
bool mouseUsesSystemCursor() { return TovG::mouse && TovG::mouse->useSystemCursor; }
}  // namespace

void VCRFrontEnd::pause() {
    if (paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::hide();
    paused = false;
}

}  // namespace tovrina::system::frontEnds
