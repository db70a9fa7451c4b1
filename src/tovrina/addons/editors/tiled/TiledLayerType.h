#pragma once

#include <string>

namespace tovrina::addons::editors::tiled {

// The three kinds of map layer, in this order.
enum class TiledLayerType { TILE = 0, OBJECT = 1, IMAGE = 2 };

// "TiledLayerType." and the constant's name.
std::string toString(TiledLayerType type);

}  // namespace tovrina::addons::editors::tiled
