// The tile map's blit render path: the block of cells that covers a camera painted into the
// buffer's pixels, repainted when it no longer covers the view, and copied into the camera's bitmap.
#include "tovrina/TovCamera.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/tile/TovTilemap.h"

namespace tovrina::tile {

void TovTilemap::blitBuffer(TovTilemapBuffer& buffer, const CameraPtr& camera) {
    auto blitPoint = [&] {
        getScreenPosition(_point, camera);
        return platform::geom::Point(_point->get_x() - offset->get_x() + buffer.x,
                                     _point->get_y() - offset->get_y() + buffer.y);
    };
    platform::geom::Point p = blitPoint();
    buffer.dirty = buffer.dirty || p.x > 0 || p.y > 0 || p.x + buffer.width < camera->width ||
                   p.y + buffer.height < camera->height;
    if (buffer.dirty) drawTilemap(buffer, camera);
    _flashPoint = blitPoint();
    buffer.draw(*camera, _flashPoint, scale->get_x(), scale->get_y());
}

void TovTilemap::paintBlock(TovTilemapBuffer& buffer, const CameraPtr& camera) {
    buffer.fill();
    int32_t c0 = 0, r0 = 0;
    firstCellOfBlock(buffer, *camera, c0, r0);
    int64_t rowIndex = static_cast<int64_t>(r0) * widthInTiles + c0;
    _flashPoint.y = 0;
    for (int32_t row = 0; row < buffer.rows; ++row, rowIndex += widthInTiles) {
        int64_t cell = rowIndex;
        _flashPoint.x = 0;
        for (int32_t column = 0; column < buffer.columns; ++column, ++cell) {
            TovTile* tile = tileObjectOf(valueAt(cell));
            if (showsPicture(tile) && buffer.pixels) tile->frame->paint(buffer.pixels, &_flashPoint, true);
            _flashPoint.x += _tileWidth;
        }
        _flashPoint.y += _tileHeight;
    }
    finishBuffer(buffer, c0 * _scaledTileWidth, r0 * _scaledTileHeight, true);
    buffer.dirty = false;
}

}  // namespace tovrina::tile
