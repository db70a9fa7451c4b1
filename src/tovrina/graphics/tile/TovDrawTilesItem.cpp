#include "tovrina/graphics/tile/TovDrawTilesItem.h"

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
    setNext(matrix.tx);
    setNext(matrix.ty);
    setNext(frame.frame->x);
    setNext(frame.frame->y);
    setNext(frame.frame->width);
    setNext(frame.frame->height);
    setNext(matrix.a);
    setNext(matrix.b);
    setNext(matrix.c);
    setNext(matrix.d);
    if (colored) {
        // Every record of a coloured batch carries its three multipliers, or the records after it
        // would be read out of step; a quad without transform is drawn uncoloured.
        setNext(transform ? transform->redMultiplier : 1.0);
        setNext(transform ? transform->greenMultiplier : 1.0);
        setNext(transform ? transform->blueMultiplier : 1.0);
    }
    setNext(transform ? transform->alphaMultiplier : 1.0);
}

void TovDrawTilesItem::render(TovCamera& camera) {
    // The camera has no antialiasing switch yet; once it has, it turns smoothing on here.
    if (camera.canvas) renderTo(camera.canvas->graphics, false);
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
