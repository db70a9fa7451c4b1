// Slope collision: the map's own tile-by-tile test (slope tiles always run their solver) and the
// four solvers that put an object onto a slope's surface or under a ceiling slope.
#include <algorithm>
#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/addons/tile/TovTilemapExt.h"
#include "tovrina/math/TovMath.h"

namespace tovrina::addons::tile {

using math::TovPoint;
using tovrina::tile::TovTile;

// Walks the cells under the object, moves the tile object for each cell's value to that cell, and
// lets callback, or a plain rectangle test when there is none, say whether the two overlap. A
// position, if given, stands in for the map's own place.
bool TovTilemapExt::overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flipCallbackParams,
                                         TovPoint* position) {
    // The tile size divides the distances below, so a map without one reports no hit here.
    if (!object || !last || _tileWidth <= 0 || _tileHeight <= 0) return false;
    const double X = position ? position->get_x() : x;
    const double Y = position ? position->get_y() : y;
    const double W = _tileWidth;
    const double H = _tileHeight;

    // The cells under the object plus one more row and column, in unscaled tiles; ends exclusive.
    const double firstColumn = std::floor((object->x - X) / W);
    const double firstRow = std::floor((object->y - Y) / H);
    // The extra one covers an object that starts partway into a cell. With 16-wide tiles and the
    // map at 0, an object at 20 of width 16 reaches 36: the first column is 1, the end is 1 + 1 +
    // 1 = 3, and columns 1 and 2 are tested.
    const double endColumn = firstColumn + std::ceil(object->get_width() / W) + 1;
    const double endRow = firstRow + std::ceil(object->get_height() / H) + 1;
    // Both ends are held to the map, so an object wholly outside gives an empty range: columns -5
    // to -3 become 0 to 0 and the loop does not run. Bounding comes before the conversion to keep
    // far-off positions within the integer range.
    const int32_t c0 = runtime::toInt32(math::TovMath::bound(firstColumn, 0, widthInTiles));
    const int32_t c1 = runtime::toInt32(math::TovMath::bound(endColumn, 0, widthInTiles));
    const int32_t r0 = runtime::toInt32(math::TovMath::bound(firstRow, 0, heightInTiles));
    const int32_t r1 = runtime::toInt32(math::TovMath::bound(endRow, 0, heightInTiles));

    // How far the map itself has moved since its last position. Each tile's last position is set
    // back by the same amount, so the callback sees the tile as having travelled with the map.
    const double deltaX = X - last->get_x();
    const double deltaY = Y - last->get_y();

    bool result = false;
    for (int32_t row = r0; row < r1; ++row) {
        for (int32_t column = c0; column < c1; ++column) {
            const int64_t cell = static_cast<int64_t>(row) * widthInTiles + column;
            // Held for the cell: a callback may reload or destroy the map.
            const int32_t value = valueAt(cell);
            if (!tileObjectOf(value)) continue;
            std::shared_ptr<TovTile> tile = _tileObjects[static_cast<size_t>(value)];
            const bool admitted = tile->callbackFunction && (!tile->filter || tile->filter(object));

            if (tile->allowCollisions == NONE) {
                // A tile that does not collide still reports every object in range to its callback.
                if (admitted) {
                    // Tells the callback which cell it is called for, as cells with the same value
                    // share one tile object.
                    tile->mapIndex = static_cast<int32_t>(cell);
                    tile->callbackFunction(tile.get(), object);
                }
                continue;
            }
            if (!tile->last) continue;  // destroyed
            // The tile object still stands where the previous cell with this value put it, so its
            // position and last position must be set before the overlap test and the solver read
            // them.
            tile->set_x(X + column * W);
            tile->set_y(Y + row * H);
            tile->last->set(tile->x - deltaX, tile->y - deltaY);
            bool overlap;
            if (callback) {
                overlap = flipCallbackParams ? callback(object, tile.get()) : callback(tile.get(), object);
            } else {
                // The comparisons are strict: an object whose edge just touches the tile's edge
                // does not overlap it.
                overlap = object->x + object->get_width() > tile->x && tile->x + tile->get_width() > object->x &&
                          object->y + object->get_height() > tile->y && tile->y + tile->get_height() > object->y;
            }
            // Slope tiles count whether or not the separation found an overlap: their solver decides.
            if (!overlap && !checkArrays(tile->index)) continue;
            // A filter that refuses the object holds back the callback only; the cell still counts
            // as a hit in the result.
            if (admitted) {
                tile->mapIndex = static_cast<int32_t>(cell);
                tile->callbackFunction(tile.get(), object);
            }
            result = true;
        }
    }
    return result;
}

// ---- solvers -------------------------------------------------------------------------------------

bool TovTilemapExt::projectOntoSlope(Slope slope, TovObject& tile, TovObject& object) {
    if (!_objPoint || !_slopePoint) return false;  // destroyed
    const double W = _tileWidth;
    const double H = _tileHeight;
    const double s = _snapping;
    const double Sx = tile.x;
    const double Sy = tile.y;
    const bool west = slope == Slope::NORTHWEST || slope == Slope::SOUTHWEST;
    const bool floor = slope == Slope::NORTHWEST || slope == Slope::NORTHEAST;

    // The probe: the object's bottom (floor) or top (ceiling) corner on the uphill side, reaching
    // `s` further sideways.
    _objPoint->set(west ? std::floor(object.x + object.get_width() + s) : std::floor(object.x - s),
                   floor ? std::floor(object.y + object.get_height()) : std::ceil(object.y));
    // Distance of the probe from the tile's left edge. It can be below 0 or above the tile width,
    // as the probe may lie outside the tile.
    const double dx = _objPoint->get_x() - Sx;
    double surface = 0;
    // Plain diagonals. On a 16 by 16 tile at the origin with dx = 4, northwest gives 16 - 4 = 12,
    // northeast 16 - 12 = 4, southwest 4 and southeast 12.
    switch (slope) {
        case Slope::NORTHWEST: surface = (Sy + H) - dx; break;
        case Slope::NORTHEAST: surface = (Sy + H) - (W - dx); break;
        case Slope::SOUTHWEST: surface = Sy + dx; break;
        case Slope::SOUTHEAST: surface = Sy + (W - dx); break;
    }

    // The steepness lists hold tile indices; the first list holding the tile's decides.
    const auto* slopeTile = dynamic_cast<const TovTile*>(&tile);
    auto listed = [&](bool (TovTilemapExt::*check)(int32_t) const) {
        return slopeTile && (this->*check)(slopeTile->index);
    };
    if (listed(&TovTilemapExt::checkThinSteep)) {
        // The emptier half of a steep pair has a surface over one half of the tile only.
        if (west ? dx <= W / 2 : dx >= W / 2) return false;
        switch (slope) {
            // With 16 by 16 tiles, s = 2 and dx = 12 this gives 16 * 0.5 + 2 = 10. Reaching s
            // sideways lifts a surface this steep by 2 * s on square tiles; adding s takes half of
            // that back, and the ceilings subtract s for the same reason.
            case Slope::NORTHWEST: surface = Sy + H * (2 - 2 * dx / W) + s; break;
            case Slope::NORTHEAST: surface = Sy + 2 * H * (dx / W) + s; break;
            case Slope::SOUTHWEST: surface = Sy - H * (1 - 2 * dx / W) - s; break;
            case Slope::SOUTHEAST: surface = Sy + H * (1 - 2 * dx / W) - s; break;
        }
    } else if (listed(&TovTilemapExt::checkThickSteep)) {
        switch (slope) {
            // For dx = 12 on a 16 by 16 tile this gives -8 + 2 = -6, above the tile. fixSlopePoint
            // brings it back to the tile's top, which makes the far half of the tile solid to its
            // full height.
            case Slope::NORTHWEST: surface = Sy + H * (1 - 2 * dx / W) + s; break;
            case Slope::NORTHEAST: surface = Sy - H * (1 - 2 * dx / W) + s; break;
            case Slope::SOUTHWEST: surface = Sy + 2 * H * (dx / W) - s; break;
            case Slope::SOUTHEAST: surface = Sy + H * (2 - 2 * dx / W) - s; break;
        }
    } else if (listed(&TovTilemapExt::checkThickGentle)) {
        switch (slope) {
            // The fuller half of a gentle pair: on 16 by 16 tiles the surface goes from 8 at the
            // left edge to 0 at the right. The thin half below goes from 16 to 8, so the two join
            // when thin stands left of thick.
            case Slope::NORTHWEST: surface = Sy + (H - dx) / 2; break;
            case Slope::NORTHEAST: surface = Sy + (H - W + dx) / 2; break;
            case Slope::SOUTHWEST: surface = Sy + H - (W - dx) / 2; break;
            case Slope::SOUTHEAST: surface = Sy + H - dx / 2; break;
        }
    } else if (listed(&TovTilemapExt::checkThinGentle)) {
        switch (slope) {
            case Slope::NORTHWEST: surface = Sy + H - dx / 2; break;
            case Slope::NORTHEAST: surface = Sy + H - (W - dx) / 2; break;
            case Slope::SOUTHWEST: surface = Sy + (H - W + dx) / 2; break;
            case Slope::SOUTHEAST: surface = Sy + (H - dx) / 2; break;
        }
    }
    // The point must be set and then clamped before returning, since withinReach and the landing
    // methods read its y.
    _slopePoint->set(_objPoint->get_x(), surface);
    fixSlopePoint(&tile);
    return true;
}

// Needs the points of the current pair, so solveSlope calls it only after projectOntoSlope has
// returned true; it does not check them for null itself.
bool TovTilemapExt::withinReach(Slope slope, const TovObject& tile, const TovObject& object) const {
    const double W = _tileWidth;
    const double H = _tileHeight;
    const double s = _snapping;
    const double ox = _objPoint->get_x();
    const double oy = _objPoint->get_y();
    const double py = _slopePoint->get_y();
    // The west solvers' inner bound is Sx + s, the east solvers' Sx + W + s: not mirror images.
    const bool horizontal = slope == Slope::NORTHWEST || slope == Slope::SOUTHWEST
                                ? tile.x + s < ox && ox < tile.x + W + object.get_width() + s
                                : tile.x - object.get_width() - s < ox && ox < tile.x + W + s;
    const bool floor = slope == Slope::NORTHWEST || slope == Slope::NORTHEAST;
    // On a floor the probe must be at or below the surface but not below the tile's bottom: with
    // the surface at 12 in a 16-high tile at 0, a probe at 14 counts and one at 10 is still in the
    // air. Ceilings test the opposite way, from the tile's top down to the surface.
    const bool vertical = floor ? py <= oy && oy <= tile.y + H : tile.y <= oy && oy <= py;
    return horizontal && vertical;
}

void TovTilemapExt::solveSlope(Slope slope, TovObject* tile, TovObject* object) {
    // The order matters: the null tests guard the dereferences, and the projection fills the
    // points that the reach test compares.
    if (!tile || !object || !projectOntoSlope(slope, *tile, *object) || !withinReach(slope, *tile, *object)) return;
    if (slope == Slope::NORTHWEST || slope == Slope::NORTHEAST) onCollideFloorSlope(tile, object);
    else onCollideCeilSlope(tile, object);
}

void TovTilemapExt::solveCollisionSlopeNorthwest(TovObject* slope, TovObject* object) {
    solveSlope(Slope::NORTHWEST, slope, object);
}
void TovTilemapExt::solveCollisionSlopeNortheast(TovObject* slope, TovObject* object) {
    solveSlope(Slope::NORTHEAST, slope, object);
}
void TovTilemapExt::solveCollisionSlopeSouthwest(TovObject* slope, TovObject* object) {
    solveSlope(Slope::SOUTHWEST, slope, object);
}
void TovTilemapExt::solveCollisionSlopeSoutheast(TovObject* slope, TovObject* object) {
    solveSlope(Slope::SOUTHEAST, slope, object);
}

void TovTilemapExt::fixSlopePoint(TovObject* slope) {
    if (!slope || !_slopePoint) return;
    const double left = slope->x;
    const double top = slope->y;
    _slopePoint->set(std::min(std::max(_slopePoint->get_x(), left), left + _tileWidth),
                     std::min(std::max(_slopePoint->get_y(), top), top + _tileHeight));
}

void TovTilemapExt::onCollideFloorSlope(TovObject* slope, TovObject* object) {
    if (!slope || !object || !_slopePoint) return;
    object->touching = DOWN;
    // Downward speed is cut to 0 while upward speed stays, so a jump off the slope is not
    // cancelled: 120 becomes 0, -50 remains -50.
    if (object->velocity) object->velocity->set_y(std::min(object->velocity->get_y(), 0.0));
    object->set_y(_slopePoint->get_y() - object->get_height());
    // The object's bottom never stands above the tile's top.
    if (object->y < slope->y - object->get_height()) object->set_y(slope->y - object->get_height());
}

void TovTilemapExt::onCollideCeilSlope(TovObject* slope, TovObject* object) {
    if (!slope || !object || !_slopePoint) return;
    object->touching = UP;
    // The mirror of the floor case: upward speed is cut to 0 and falling speed stays.
    if (object->velocity) object->velocity->set_y(std::max(object->velocity->get_y(), 0.0));
    object->set_y(_slopePoint->get_y());
    // The object's top never goes below the tile's bottom.
    if (object->y > slope->y + _tileHeight) object->set_y(slope->y + _tileHeight);
}

}  // namespace tovrina::addons::tile
