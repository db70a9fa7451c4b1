#include "tovrina/addons/editors/tiled/TiledTile.h"

namespace tovrina::addons::editors::tiled {

TiledTile::TiledTile(int32_t gid) : tileID(gid), tilesetID(gid & 0x1FFFFFFF) { resolveFlipAndRotation(); }

void TiledTile::resolveFlipAndRotation() {
    bool h = (tileID & FLIPPED_HORIZONTAL) != 0;
    bool v = (tileID & FLIPPED_VERTICAL) != 0;
    if ((tileID & FLIPPED_DIAGONAL) == 0) {
        isFlipHorizontally = h;
        isFlipVertically = v;
        rotate = ROTATE_0;
        return;
    }
    // Mirroring along the diagonal is a quarter turn plus at most one mirror; H and V pick which.
    // Only a mirror that is left is written.
    if (h && v) isFlipHorizontally = true;
    if (!h && !v) isFlipVertically = true;
    rotate = h && !v ? ROTATE_90 : ROTATE_270;
}

}  // namespace tovrina::addons::editors::tiled
