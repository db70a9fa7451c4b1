/*
 * Clears a draw batch's links and graphic, and turns an optional blend mode into a tilesheet flag.
 */
#include "tovrina/graphics/tile/TovDrawBaseItem.h"

#include "platform/display/Tilesheet.h"
#include "platform/render/Blend.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::graphics::tile {

using platform::display::BlendMode;
using platform::display::Tilesheet;

// Keeps the type, so the item can be filled again as the same kind; dispose clears that too.
void TovDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

void TovDrawBaseItem::dispose() {
    graphics = nullptr;
    next = nullptr;
    type.reset();
    nextTyped = nullptr;
}

int TovDrawBaseItem::blendToInt(std::optional<BlendMode> blend) {
    return blend ? platform::render::blendModeInfo(*blend).tileFlag : Tilesheet::TILE_BLEND_NORMAL;
}

}  // namespace tovrina::graphics::tile
