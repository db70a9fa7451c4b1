#pragma once
#include "platform/display/Sprite.h"

namespace tovrina::system::debug {

// The debugger overlay's container. The overlay that would fill and arrange it is not part of this
// program, so the container stays empty and nothing creates one.
class TovDebugger : public platform::display::Sprite {
public:
    TovDebugger() = default;
};

}  // namespace tovrina::system::debug
