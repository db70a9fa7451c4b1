#pragma once
#include <string>

namespace tovrina::system::debug {

// How the debugger arranges its log, watch, statistics and console windows on the stage.
enum class TovDebuggerLayout { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

// "TovDebuggerLayout." and the value's name.
std::string toString(TovDebuggerLayout layout);

}  // namespace tovrina::system::debug
