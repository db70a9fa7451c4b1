/*
 * Turns a layer type into text; a value outside the enum, possible through a cast, falls past the
 * switch and reads as TILE.
 */
#include "tovrina/addons/editors/tiled/TiledLayerType.h"

namespace tovrina::addons::editors::tiled {

std::string toString(TiledLayerType type) {
    switch (type) {
        case TiledLayerType::TILE: return "TiledLayerType.TILE";
        case TiledLayerType::OBJECT: return "TiledLayerType.OBJECT";
        case TiledLayerType::IMAGE: return "TiledLayerType.IMAGE";
    }
    return "TiledLayerType.TILE";
}

}  // namespace tovrina::addons::editors::tiled
