#pragma once

#include <cstdint>

namespace platform::display {
enum class BlendMode : uint8_t;
}

namespace platform::render {

// The blend operations the rasteriser implements; every other mode draws as Normal.
enum class Blend : uint8_t { Normal, Add, Multiply, Screen, Subtract, Erase };

// One row of the platform's blend-mode table: the mode's name, the operation that draws it and the
// bit of a tile or triangle flag word that asks for it (0 where a flag word cannot).
struct BlendModeInfo {
    const char* name;
    Blend op;
    int tileFlag;
};

// The row of a mode (the NORMAL row for a value outside the enumeration).
const BlendModeInfo& blendModeInfo(display::BlendMode mode);

// The operation a flag word asks for, or `inherited` when it asks for none. Should several blend
// bits be set, the lowest one wins.
Blend blendOfTileFlags(int flags, Blend inherited);

}  // namespace platform::render
