/*
 * Maps display blend modes and tile flags to the blend operations of the renderer through one
 * constant table. Modes are looked up by their numeric value, tile flags by scanning the rows;
 * modes without an operation of their own are drawn as Normal.
 */
#include "platform/render/Blend.h"

#include <iterator>

#include "platform/display/BlendMode.h"
#include "platform/display/Tilesheet.h"

namespace platform::render {

namespace {

using display::BlendMode;
using display::Tilesheet;

// In the order of BlendMode's values.
constexpr BlendModeInfo kModes[] = {
    {"normal", Blend::Normal, Tilesheet::TILE_BLEND_NORMAL},
    {"layer", Blend::Normal, 0},
    {"lighten", Blend::Normal, 0},
    {"darken", Blend::Normal, 0},
    {"difference", Blend::Normal, 0},
    {"invert", Blend::Normal, 0},
    {"alpha", Blend::Normal, 0},
    {"erase", Blend::Erase, 0},
    {"overlay", Blend::Normal, 0},
    {"hardlight", Blend::Normal, 0},
    {"multiply", Blend::Multiply, Tilesheet::TILE_BLEND_MULTIPLY},
    {"screen", Blend::Screen, Tilesheet::TILE_BLEND_SCREEN},
    {"add", Blend::Add, Tilesheet::TILE_BLEND_ADD},
    {"subtract", Blend::Subtract, Tilesheet::TILE_BLEND_SUBTRACT},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kModes) == static_cast<size_t>(BlendMode::SUBTRACT) + 1, "one row per blend mode");

}  // namespace

const BlendModeInfo& blendModeInfo(BlendMode mode) {
    // A negative value turns into a huge index here, so the one bound check sends it to the
    // "normal" row as well.
    auto i = static_cast<size_t>(mode);
    return i < std::size(kModes) ? kModes[i] : kModes[0];
}

// Rows with flag 0 never match. If several flags are set, the numerically smallest wins, whatever
// the row order; if none matches, the inherited operation stays.
Blend blendOfTileFlags(int flags, Blend inherited) {
    const BlendModeInfo* chosen = nullptr;
    for (const BlendModeInfo& m : kModes)
        if (m.tileFlag != 0 && (flags & m.tileFlag) && (!chosen || m.tileFlag < chosen->tileFlag)) chosen = &m;
    return chosen ? chosen->op : inherited;
}

}  // namespace platform::render
