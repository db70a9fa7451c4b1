// Auto-tiling of the tile map model: every wall cell (any value but 0) becomes 1 + a four-bit mask
// of its wall neighbours (up 1, right 2, down 4, left 8), the map's border counting as wall. ALT
// marks the inner corner of a cell walled on all four sides: 1, 2, 4 or 8 for an open bottom-left,
// top-left, top-right or bottom-right diagonal neighbour (the last open one in that order wins).
#include "runtime/Numbers.h"
#include "tovrina/tile/TovBaseTilemap.h"

namespace tovrina::tile {

void TovBaseTilemap::applyAutoTile() {
    if (auto_ == TovTilemapAutoTiling::OFF) return;
    // In index order: the cells above and to the left already hold auto-tile values, which count as
    // walls just as the loaded values did.
    for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

void TovBaseTilemap::autoTile(int32_t index) {
    // A cell outside the grid reads 0 too, so from here on the cell is on the map.
    if (valueAt(index) == 0) return;
    const int64_t i = index;
    const int64_t w = widthInTiles;
    const int64_t total = totalTiles;
    const int32_t column = runtime::modInt32(index, widthInTiles);
    auto wall = [&](int64_t neighbour) { return valueAt(neighbour) > 0; };
    (*_data)[static_cast<size_t>(index)] = 0;

    int32_t mask = 0;
    if (i - w < 0 || wall(i - w)) mask += 1;
    if (column >= widthInTiles - 1 || wall(i + 1)) mask += 2;
    if (i + w >= total || wall(i + w)) mask += 4;
    if (column <= 0 || wall(i - 1)) mask += 8;

    if (auto_ == TovTilemapAutoTiling::ALT && mask == 15) {
        const bool hasLeft = column > 0;
        const bool hasRight = column < widthInTiles - 1;
        const bool hasAbove = i - w >= 0;
        const bool hasBelow = i + w < total;
        if (hasLeft && hasBelow && !wall(i + w - 1)) mask = 1;
        if (hasLeft && hasAbove && !wall(i - w - 1)) mask = 2;
        if (hasRight && hasAbove && !wall(i - w + 1)) mask = 4;
        if (hasRight && hasBelow && !wall(i + w + 1)) mask = 8;
    }
    (*_data)[static_cast<size_t>(index)] = mask + 1;
}

}  // namespace tovrina::tile
