/*
 * Defines the one draw-call counter that batches increment when they flush.
 */
#include "tovrina/graphics/tile/TovTilesheet.h"

namespace tovrina::graphics::tile {

int TovTilesheet::_DRAWCALLS = 0;

}  // namespace tovrina::graphics::tile
