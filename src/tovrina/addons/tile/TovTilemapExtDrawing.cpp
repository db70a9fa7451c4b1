// Drawing of the slope tile map: one buffer per camera at the loaded tile size, and every cell of
// the block that covers the camera handed to it on its own, special tiles with their own frame,
// flips and turn.
#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/tile/TovTilemapExt.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovMath.h"

namespace tovrina::addons::tile {

using graphics::frames::TovFrame;
using tovrina::tile::TovTile;
using tovrina::tile::TovTilemapBuffer;

void TovTilemapExt::draw() {
    if (!scale || !_point || !scrollFactor) return;  // destroyed
    auto cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        const CameraPtr camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        // Cameras that were skipped leave empty entries, so a buffer's index keeps matching its
        // camera's index in the list.
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) {
            _buffers[i] = TovTilemapBuffer::create(_tileWidth, _tileHeight, widthInTiles, heightInTiles, camera);
            _buffers[i]->pixelPerfectRender = pixelPerfectRender;
        }
        std::shared_ptr<TovTilemapBuffer> buffer = _buffers[i];
        // On this path the tiles go straight to the camera, so they are drawn anew on each call
        // and the dirty flag is not consulted.
        if (TovG::renderTile) {
            drawTilemap(*buffer, camera);
            continue;
        }
        // A function rather than a value because it reads the buffer's offset, and drawing the
        // block anew can move that offset. It is therefore worked out again before the final draw.
        auto blitPoint = [&] {
            return platform::geom::Point(x - camera->scroll->get_x() * scrollFactor->get_x() + buffer->x,
                                         y - camera->scroll->get_y() * scrollFactor->get_y() + buffer->y);
        };
        if (!buffer->dirty) {
            // The block no longer covers the view: draw it anew where the view now is.
            const platform::geom::Point p = blitPoint();
            // Any gap at an edge calls for a new block. With a 336-wide buffer and a 320-wide
            // camera, p.x = -20 ends at 316, which leaves 4 uncovered on the right.
            buffer->dirty =
                p.x > 0 || p.y > 0 || p.x + buffer->width < camera->width || p.y + buffer->height < camera->height;
        }
        if (buffer->dirty) {
            // Cleared before drawing, because drawTilemap sets it again when a special tile is
            // still dirty; clearing it afterwards would lose that request.
            buffer->dirty = false;
            drawTilemap(*buffer, camera);
        }
        // Set only now, as drawTilemap uses the same point to step through the cells.
        _flashPoint = blitPoint();
        buffer->draw(*camera, _flashPoint);
    }
}

void TovTilemapExt::drawTilemap(TovTilemapBuffer& buffer, const CameraPtr& camera) {
    if (!camera || !camera->scroll || !_point || !scrollFactor) return;  // destroyed
    if (_tileWidth <= 0 || _tileHeight <= 0) return;                     // nothing loaded
    const double W = _tileWidth;
    const double H = _tileHeight;
    const bool tilePath = TovG::renderTile;
    if (tilePath) {
        placeOnScreen(camera, 0, 0);
    } else {
        buffer.fill();
    }

    // The view's origin relative to the map, and the first cell of the block that covers it.
    const double viewX = camera->scroll->get_x() * scrollFactor->get_x() - x;
    const double viewY = camera->scroll->get_y() * scrollFactor->get_y() - y;
    // The upper bound keeps the whole block on the map: 100 columns and a 21-column buffer let it
    // start no later than column 79.
    const int32_t c0 = runtime::toInt32(
        math::TovMath::bound(std::floor(viewX / W), 0, static_cast<double>(widthInTiles) - buffer.columns));
    const int32_t r0 = runtime::toInt32(
        math::TovMath::bound(std::floor(viewY / H), 0, static_cast<double>(heightInTiles) - buffer.rows));

    const platform::geom::ColorTransform* transform = colorTransform ? &*colorTransform : nullptr;
    int64_t rowIndex = static_cast<int64_t>(r0) * widthInTiles + c0;
    _flashPoint.y = 0;
    for (int32_t row = 0; row < buffer.rows; ++row) {
        int64_t cell = rowIndex;
        _flashPoint.x = 0;
        for (int32_t column = 0; column < buffer.columns; ++column, ++cell) {
            const TovTile* tile = tileObjectOf(valueAt(cell));
            // A special tile takes the place of the cell's ordinary picture on both paths.
            TovTileSpecial* special = specialAt(cell);
            if (!tilePath) {
                if (special) {
                    special->paint(buffer.pixels, _flashPoint);
                    // Keeps the buffer marked, so that the next draw paints the block again and
                    // the special tile can change its look.
                    if (special->dirty) buffer.dirty = true;
                } else if (showsPicture(tile) && buffer.pixels) {
                    tile->frame->paint(buffer.pixels, &_flashPoint, true);
                }
                // Moves on for empty cells too, or the tiles after them would slide left.
                _flashPoint.x += W;
                continue;
            }
            const std::shared_ptr<TovFrame>* shown = nullptr;
            if (special) {
                shown = &special->currFrame;
            } else if (showsPicture(tile)) {
                shown = &tile->frame;
            }
            if (!shown || !*shown || !(*shown)->sourceSize) continue;  // past the sheet, or its graphic is gone
            const std::shared_ptr<TovFrame>& frame = *shown;
            // The place comes from the cell's number: on a map 100 cells wide, cell 205 is column
            // 5 of row 2, so 16-unit tiles put it at 80, 32 from the map's corner.
            const double drawX = _helperPoint.x + static_cast<double>(cell % widthInTiles) * W;
            const double drawY = _helperPoint.y + static_cast<double>(cell / widthInTiles) * H;
            platform::geom::Matrix* matrix = nullptr;
            if (special) {
                matrix = &special->getMatrix();
            } else {
                // The matrix is shared by the plain tiles and translated in place below, so
                // without this reset each tile would add to the offset of the one before.
                _matrix.identity();
                frame->prepareMatrix(_matrix);
                matrix = &_matrix;
            }
            matrix->translate(drawX, drawY);
            camera->drawPixels(frame, nullptr, *matrix, transform, blend, false, nullptr);
        }
        if (!tilePath) _flashPoint.y += H;
        // Steps by the map's full width, not the buffer's, to reach the same column one row down.
        rowIndex += widthInTiles;
    }

    finishBuffer(buffer, c0 * W, r0 * H, !tilePath);
}

}  // namespace tovrina::addons::tile
