#pragma once

#include <cstdint>

#include "platform/render/Blend.h"

namespace platform::display {

// The platform's blend mode names. The rasteriser implements NORMAL, ADD, MULTIPLY, SCREEN,
// SUBTRACT and ERASE; the others draw as NORMAL.
enum class BlendMode : uint8_t {
    NORMAL,
    LAYER,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT,
    MULTIPLY,
    SCREEN,
    ADD,
    SUBTRACT,
};

// The rasteriser operation that draws a blend mode, and the mode's name as the platform spells it
// ("normal", "add", ...): both read from the blend table beside the rasteriser (render/Blend.h).
render::Blend toRenderBlend(BlendMode mode);
const char* blendModeName(BlendMode mode);

}  // namespace platform::display
