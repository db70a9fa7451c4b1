#pragma once

namespace tovrina::ui {

// Which action buttons a virtual pad has.
enum class TovActionMode { NONE = 0, A = 1, A_B = 2, A_B_C = 3, A_B_X_Y = 4 };

}  // namespace tovrina::ui
