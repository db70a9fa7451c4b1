#pragma once

namespace tovrina::system {

// How the engine draws: batched textured quads through tile sheets, or copying pixels into bitmaps.
// This game always draws tiles.
enum class TovRenderMethod { DRAW_TILES = 0, BLITTING = 1 };

}  // namespace tovrina::system
