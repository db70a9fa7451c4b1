#include "tovrina/graphics/tile/TovDrawBaseItem.h"

#include "platform/display/Tilesheet.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::graphics::tile {

using platform::display::BlendMode;
using platform::display::Tilesheet;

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
    if (!blend) return Tilesheet::TILE_BLEND_NORMAL;
    switch (*blend) {
    case BlendMode::MULTIPLY: return Tilesheet::TILE_BLEND_MULTIPLY;
    case BlendMode::SCREEN: return Tilesheet::TILE_BLEND_SCREEN;
    case BlendMode::ADD: return Tilesheet::TILE_BLEND_ADD;
    case BlendMode::SUBTRACT: return Tilesheet::TILE_BLEND_SUBTRACT;
    default: return Tilesheet::TILE_BLEND_NORMAL;
    }
}

}  // namespace tovrina::graphics::tile
