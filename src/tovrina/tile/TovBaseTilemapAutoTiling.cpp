// Auto-tiling of the tile map model. The load-time pass and the one-cell rule come with the
// auto-tile sheets; until then a map loaded with AUTO or ALT keeps its grid as loaded (with the
// starting, draw and collide indices of an auto-tiled load).
#include "tovrina/tile/TovBaseTilemap.h"

namespace tovrina::tile {

void TovBaseTilemap::applyAutoTile() {}

void TovBaseTilemap::autoTile(int32_t) {}

}  // namespace tovrina::tile
