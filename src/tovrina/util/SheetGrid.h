#pragma once
#include <cstdint>

namespace tovrina::util {

// How a sheet of equal tiles is laid out: a margin before the first tile (from the left and from
// the top), spacing between two tiles, and an optional margin after the last. One rule for everything
// that counts or cuts a sheet's tiles (a tile set's ids, a level's sheets, tile grids), so that they
// agree on every sheet, hostile sizes included: a margin or spacing below 0 counts as 0, a side
// that holds no whole tile (shorter than the margin and one tile, or negative) holds none, and no
// count is negative or wraps.
class SheetGrid {
public:
    // Whole tiles of `tile` pixels along a side of `side` pixels: (side − margin + spacing) ÷
    // (tile + spacing), truncated; 0 for a tile of no size (or not a number), at most INT32_MAX.
    static int32_t tilesAlong(double side, double tile, double margin = 0, double spacing = 0);
    // across × down, at most INT32_MAX; 0 when either is 0 or less.
    static int32_t tileCount(int64_t across, int64_t down);
    // Where tile `index` (from 0) starts along a side: margin + index × (tile + spacing), with the
    // margin and spacing taken as tilesAlong takes them.
    static double tileStart(int64_t index, double tile, double margin = 0, double spacing = 0);
};

}  // namespace tovrina::util
