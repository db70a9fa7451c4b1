/*
 * Builds a layout's printable name; the unsigned cast makes negative values fail the range check
 * too, giving "?".
 */
#include "tovrina/system/debug/TovDebuggerLayout.h"

namespace tovrina::system::debug {

std::string toString(TovDebuggerLayout layout) {
    static const char* const names[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
    auto index = static_cast<unsigned>(layout);
    return std::string("TovDebuggerLayout.") + (index < 6 ? names[index] : "?");
}

}  // namespace tovrina::system::debug
