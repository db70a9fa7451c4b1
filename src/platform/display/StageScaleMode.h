#pragma once

namespace platform::display {

// How the platform would scale content to the window; stored only: the stage never scales (NO_SCALE is the
// behaviour in every mode), the engine's scale modes do.
enum class StageScaleMode { SHOW_ALL, EXACT_FIT, NO_BORDER, NO_SCALE };

}  // namespace platform::display
