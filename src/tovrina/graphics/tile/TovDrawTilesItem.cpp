#include "tovrina/graphics/tile/TovDrawTilesItem.h"

#include <algorithm>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/math/TovRect.h"

namespace tovrina::graphics::tile {

TovDrawTilesItem::TovDrawTilesItem() { type = TovDrawItemType::TILES; }

void TovDrawTilesItem::reset() {
    TovDrawBaseItem::reset();
    position = 0;
    shader = nullptr;
}

void TovDrawTilesItem::dispose() {
    TovDrawBaseItem::dispose();
    std::vector<double>().swap(drawData);
    position = 0;
    shader = nullptr;
}

void TovDrawTilesItem::setNext(double value) {
    if (static_cast<size_t>(position) >= drawData.size()) drawData.resize(static_cast<size_t>(position) + 1);
    drawData[static_cast<size_t>(position)] = value;
    ++position;
}

void TovDrawTilesItem::addQuad(const frames::TovFrame& frame, const platform::geom::Matrix& matrix,
                               const platform::geom::ColorTransform* transform) {
    // A frame whose graphic was destroyed has no region left; drawing it would read freed state.
    if (!frame.frame) return;
    // One size check per quad; the array keeps its capacity from frame to frame.
    size_t end = static_cast<size_t>(position) + (colored ? 14 : 11);
    if (drawData.size() < end) drawData.resize(std::max(end, drawData.size() * 2));
    double* d = drawData.data() + position;
    *d++ = matrix.tx;
    *d++ = matrix.ty;
    *d++ = frame.frame->x;
    *d++ = frame.frame->y;
    *d++ = frame.frame->width;
    *d++ = frame.frame->height;
    *d++ = matrix.a;
    *d++ = matrix.b;
    *d++ = matrix.c;
    *d++ = matrix.d;
    if (colored) {
        // Every record of a coloured batch carries its three multipliers, or the records after it
        // would be read out of step; a quad without transform is drawn uncoloured.
        *d++ = transform ? transform->redMultiplier : 1.0;
        *d++ = transform ? transform->greenMultiplier : 1.0;
        *d++ = transform ? transform->blueMultiplier : 1.0;
    }
    *d++ = transform ? transform->alphaMultiplier : 1.0;
    position = static_cast<int>(d - drawData.data());
}

void TovDrawTilesItem::render(TovCamera& camera) {
    if (camera.canvas) renderTo(camera.canvas->graphics, camera.antialiasing);
}

void TovDrawTilesItem::renderTo(platform::display::Graphics& canvas, bool cameraAntialiasing) {
    if (!TovG::renderTile || position <= 0) return;
    // A graphic destroyed since the quads were added has no pixels left to draw.
    if (!graphics || !graphics->bitmap || graphics->bitmap->isDisposed()) return;
    int flags = blending | (colored ? 0x3C : 0x38);
    bool smooth = cameraAntialiasing || antialiasing;
    canvas.drawTiles(graphics->get_tilesheet(), drawData, smooth, flags, position);
    ++TovTilesheet::_DRAWCALLS;
}

}  // namespace tovrina::graphics::tile
