/*
 * Builds the tile object of one tile index at the origin, and on destruction lets go of its
 * references before the base class cleans up.
 */
#include "tovrina/tile/TovTile.h"

#include "tovrina/graphics/frames/TovFrame.h"

namespace tovrina::tile {

std::shared_ptr<TovTile> TovTile::create(TovTilemap* tilemap, int32_t index, double width, double height, bool visible,
                                         int32_t allowCollisions) {
    // The constructor is protected, so std::make_shared could not reach it.
    std::shared_ptr<TovTile> tile(new TovTile());
    tile->init(0, 0, width, height);
    tile->set_immovable(true);
    tile->set_moves(false);
    tile->tilemap = tilemap;
    tile->index = index;
    tile->set_visible(visible);
    tile->set_allowCollisions(allowCollisions);
    return tile;
}

void TovTile::destroy() {
    callbackFunction = nullptr;
    tilemap = nullptr;
    frame = nullptr;
    TovObject::destroy();
}

}  // namespace tovrina::tile
