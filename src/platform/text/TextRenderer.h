#pragma once

#include "platform/render/Compositor.h"

namespace platform::text {

class TextField;

// Draws text fields wherever the compositor meets one (the stage, BitmapData.draw).
// Each glyph is composited with the blend asked for, its coverage as alpha and its character's
// colour, through the field's matrix whose translation is first rounded to whole pixels
// (floor(t + 0.5)), so pixel fonts stay crisp at fractional positions. Drawing is clipped to the
// field's box [0, width) × [0, height).
class TextRenderer {
public:
    // Hands text fields' drawing to the compositor (once; every TextField calls it).
    static void install();
    static void draw(const TextField& field, const render::RenderState& state);
};

}  // namespace platform::text
