#pragma once

namespace platform::display {

// Window or full screen. Both full-screen states use the desktop's full-screen mode.
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

}  // namespace platform::display
