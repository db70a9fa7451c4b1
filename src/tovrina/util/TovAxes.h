#pragma once

#include <string>

namespace tovrina::util {

// One or both screen axes.
enum class TovAxes { X = 0, Y = 1, XY = 2 };

// "TovAxes." followed by the constant's name.
std::string toString(TovAxes axes);

}  // namespace tovrina::util
