/*
 * Keeps two debugger switches as plain stored values; setting one changes nothing beyond its own
 * field.
 */
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"

namespace tovrina::system::frontEnds {

bool DebuggerFrontEnd::set_drawDebug(bool value) {
    if (drawDebug != value) drawDebug = value;
    return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
    if (visible != value) visible = value;
    return value;
}

}  // namespace tovrina::system::frontEnds
