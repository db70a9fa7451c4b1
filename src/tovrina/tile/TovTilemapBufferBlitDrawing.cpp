// The buffer's blit render path: the pixels of the block it covers, cleared, tinted and drawn into
// the camera's bitmap.
#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/tile/TovTilemapBuffer.h"

namespace tovrina::tile {

// Needs columns and rows to be set already: 11 columns of 16-pixel tiles make a bitmap 176 pixels
// wide. Scale is left out of the size because draw applies it.
void TovTilemapBuffer::makePixels(int32_t tileWidth, int32_t tileHeight) {
    pixels = std::make_shared<platform::display::BitmapData>(runtime::mulInt32(columns, tileWidth),
                                                             runtime::mulInt32(rows, tileHeight), true, 0);
    width = pixels->get_width();
    height = pixels->get_height();
    _flashRect = platform::geom::Rectangle(0, 0, width, height);
    _matrix.identity();
}

void TovTilemapBuffer::fill(uint32_t color) {
    if (TovG::renderBlit && pixels) pixels->fillRect(_flashRect, color);
}

void TovTilemapBuffer::colorTransform(const platform::geom::ColorTransform& transform) {
    if (pixels) pixels->colorTransform(_flashRect, transform);
}

void TovTilemapBuffer::draw(TovCamera& camera, platform::geom::Point& point, double scaleX, double scaleY) {
    if (!pixels || !camera.buffer) return;
    const bool pixelPerfect = pixelPerfectRender ? *pixelPerfectRender : camera.pixelPerfectRender;
    if (pixelPerfect) {
        // The caller's point is changed in place, so it still holds the rounded-down position
        // after the call.
        point.x = std::floor(point.x);
        point.y = std::floor(point.y);
    }
    // This copy takes no scale or blend mode, so those cases go through the matrix below.
    if (pixelPerfect && scaleX == 1.0 && scaleY == 1.0 && !blend) {
        camera.buffer->copyPixels(*pixels, _flashRect, point, nullptr, nullptr, true);
        return;
    }
    // The matrix is a field reused by every draw, hence the reset. Scaling comes before
    // translating so that the point itself is not scaled: with scale 2 and point 10, pixel 3 lands
    // at 16, not 26.
    _matrix.identity();
    _matrix.scale(scaleX, scaleY);
    _matrix.translate(point.x, point.y);
    camera.buffer->draw(*pixels, &_matrix, nullptr, blend.value_or(platform::display::BlendMode::NORMAL), nullptr,
                        antialiasing);
}

}  // namespace tovrina::tile
