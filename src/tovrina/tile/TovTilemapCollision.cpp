// Tile collision of the drawable map: objects against the cells under them, the map's collision
// directions handed to its tiles, and rays.
#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/tile/TovTilemap.h"

namespace tovrina::tile {

using math::TovMath;
using math::TovPoint;

bool TovTilemap::overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flipCallbackParams,
                                      TovPoint* position) {
    if (!object || !last) return false;
    const double X = position ? position->get_x() : x;
    const double Y = position ? position->get_y() : y;

    // The cells under the object plus one more row and column, within the map; ends exclusive.
    const double firstColumn = runtime::floorInt((object->x - X) / _scaledTileWidth);
    const double firstRow = runtime::floorInt((object->y - Y) / _scaledTileHeight);
    const double endColumn = firstColumn + runtime::ceilInt(object->get_width() / _scaledTileWidth) + 1;
    const double endRow = firstRow + runtime::ceilInt(object->get_height() / _scaledTileHeight) + 1;
    const int32_t c0 = runtime::toInt32(TovMath::bound(firstColumn, 0, widthInTiles));
    const int32_t c1 = runtime::toInt32(TovMath::bound(endColumn, 0, widthInTiles));
    const int32_t r0 = runtime::toInt32(TovMath::bound(firstRow, 0, heightInTiles));
    const int32_t r1 = runtime::toInt32(TovMath::bound(endRow, 0, heightInTiles));

    // Tiles move with the map: their `last` is offset by the map's own movement since its update.
    const double deltaX = X - last->get_x();
    const double deltaY = Y - last->get_y();

    bool result = false;
    for (int32_t row = r0; row < r1; ++row) {
        for (int32_t column = c0; column < c1; ++column) {
            const int64_t index = static_cast<int64_t>(row) * widthInTiles + column;
            if (!_data || index < 0 || index >= static_cast<int64_t>(_data->size())) continue;
            const int32_t value = (*_data)[static_cast<size_t>(index)];
            if (value < 0 || static_cast<size_t>(value) >= _tileObjects.size()) continue;
            // Held for the cell: a callback may reload or destroy the map.
            std::shared_ptr<TovTile> tile = _tileObjects[static_cast<size_t>(value)];
            if (!tile || !tile->last) continue;

            tile->set_width(_scaledTileWidth);
            tile->set_height(_scaledTileHeight);
            tile->set_x(X + column * tile->get_width());
            tile->set_y(Y + row * tile->get_height());
            tile->last->set(tile->x - deltaX, tile->y - deltaY);

            bool overlap = object->x + object->get_width() > tile->x && object->x < tile->x + tile->get_width() &&
                           object->y + object->get_height() > tile->y && object->y < tile->y + tile->get_height();
            // The separation computes its own swept overlap, so it decides for every colliding cell.
            if (tile->allowCollisions != NONE && callback) {
                overlap = flipCallbackParams ? callback(object, tile.get()) : callback(tile.get(), object);
            }
            if (!overlap) continue;
            if (tile->callbackFunction && (!tile->filter || tile->filter(object))) {
                tile->mapIndex = static_cast<int32_t>(index);
                tile->callbackFunction(tile.get(), object);
            }
            if (tile->allowCollisions != NONE) result = true;
        }
    }
    return result;
}

int32_t TovTilemap::set_allowCollisions(int32_t value) {
    _tileObjects.forEachMade([&](int32_t, TovTile& tile) {
        if (tile.index >= _collideIndex) tile.set_allowCollisions(value);
    });
    // Objects not made yet take the value when made; this call covers every earlier one from an
    // index at or above its own.
    while (!allowCollisionsSince_.empty() && allowCollisionsSince_.back().first >= _collideIndex)
        allowCollisionsSince_.pop_back();
    allowCollisionsSince_.emplace_back(_collideIndex, value);
    return TovObject::set_allowCollisions(value);
}

bool TovTilemap::ray(TovPoint& start, TovPoint& end, TovPoint* result, double resolution) {
    double step = _scaledTileWidth;
    if (_scaledTileHeight < _scaledTileWidth) step = _scaledTileHeight;
    step /= resolution;
    const double dx = end.get_x() - start.get_x();
    const double dy = end.get_y() - start.get_y();
    const int32_t steps = runtime::ceilInt(std::sqrt(dx * dx + dy * dy) / step);
    const double stepX = dx / steps;
    const double stepY = dy / steps;
    // Samples are taken relative to the map's origin, starting one step before the start.
    double curX = start.get_x() - stepX - x;
    double curY = start.get_y() - stepY - y;
    start.putWeak();
    end.putWeak();

    for (int32_t i = 0; i < steps; ++i) {
        curX += stepX;
        curY += stepY;
        if (curX < 0 || curX > get_width() || curY < 0 || curY > get_height()) continue;
        const int32_t tileX = runtime::floorInt(curX / _scaledTileWidth);
        const int32_t tileY = runtime::floorInt(curY / _scaledTileHeight);
        TovTile* tile = tileObjectOf(valueAt(static_cast<int64_t>(tileY) * widthInTiles + tileX));
        if (!tile || tile->allowCollisions == NONE) continue;

        // The hit: where the segment from the previous sample enters the cell, on its vertical edge,
        // else on its horizontal edge; the point is relative to the map's origin.
        const double lastX = curX - stepX;
        const double lastY = curY - stepY;
        const double tx = static_cast<double>(tileX) * runtime::toInt32(_scaledTileWidth);
        const double ty = static_cast<double>(tileY) * runtime::toInt32(_scaledTileHeight);
        double q = dx < 0 ? tx + _scaledTileWidth : tx;
        const double ry = lastY + stepY * ((q - lastX) / stepX);
        if (ry >= ty && ry <= ty + _scaledTileHeight) {
            if (result) result->set(q, ry);
            return false;
        }
        q = dy < 0 ? ty + _scaledTileHeight : ty;
        const double rx = lastX + stepX * ((q - lastY) / stepY);
        if (rx >= tx && rx <= tx + _scaledTileWidth) {
            if (result) result->set(rx, q);
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace tovrina::tile
