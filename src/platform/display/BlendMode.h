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

// The rasteriser operation that draws a blend mode.
render::Blend toRenderBlend(BlendMode mode);
// The name of a mode as the platform spells it ("normal", "add", ...).
const char* blendModeName(BlendMode mode);

} // namespace platform::display
