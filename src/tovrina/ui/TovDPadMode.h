#pragma once

namespace tovrina::ui {

// Which direction buttons a virtual pad has.
enum class TovDPadMode { NONE = 0, UP_DOWN = 1, LEFT_RIGHT = 2, UP_LEFT_RIGHT = 3, FULL = 4 };

}  // namespace tovrina::ui
