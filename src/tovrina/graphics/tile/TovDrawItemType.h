#pragma once

namespace tovrina::graphics::tile {

// Kinds of draw-stack items.
enum class TovDrawItemType { TILES = 0, TRIANGLES = 1 };

}  // namespace tovrina::graphics::tile
