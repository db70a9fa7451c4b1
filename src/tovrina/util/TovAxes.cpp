/*
 * Gives each axis choice its qualified name as text.
 */
#include "tovrina/util/TovAxes.h"

namespace tovrina::util {

std::string toString(TovAxes axes) {
    switch (axes) {
        case TovAxes::X: return "TovAxes.X";
        case TovAxes::Y: return "TovAxes.Y";
        case TovAxes::XY: return "TovAxes.XY";
    }
    // Reached only by a value outside the enumerators.
    return "TovAxes.XY";
}

}  // namespace tovrina::util
