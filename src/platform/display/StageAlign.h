#pragma once

namespace platform::display {

// Where the stage anchors its content in the window; stored only (the engine positions its own content).
enum class StageAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, CENTER };

}  // namespace platform::display
