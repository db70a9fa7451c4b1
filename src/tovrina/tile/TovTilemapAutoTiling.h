#pragma once

namespace tovrina::tile {

// The auto-tiling mode of a tile map's load: none, four-neighbour, or four-neighbour with inner corners.
enum class TovTilemapAutoTiling { OFF = 0, AUTO = 1, ALT = 2 };

}  // namespace tovrina::tile
