/*
 * Turns a follow style into text through a table indexed by the enum's value, so both must keep
 * the same order; other values give "?".
 */
#include "tovrina/TovCameraFollowStyle.h"

namespace tovrina {

std::string toString(TovCameraFollowStyle style) {
    static const char* const names[] = {"LOCKON",        "PLATFORMER",       "TOPDOWN",
                                        "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN", "NO_DEAD_ZONE"};
    int i = static_cast<int>(style);
    return std::string("TovCameraFollowStyle.") + (i >= 0 && i < 6 ? names[i] : "?");
}

}  // namespace tovrina
