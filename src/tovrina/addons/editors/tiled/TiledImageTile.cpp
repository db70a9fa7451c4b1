/*
 * Reads a tile's image size and path; a tile without an "image" child keeps the size 0 by 0 and no
 * source.
 */
#include "tovrina/addons/editors/tiled/TiledImageTile.h"

namespace tovrina::addons::editors::tiled {

TiledImageTile::TiledImageTile(pugi::xml_node tile) {
    for (pugi::xml_node image : tile.children("image")) {
        width = TiledXml::requiredFloat(image, "width");
        height = TiledXml::requiredFloat(image, "height");
        source = TiledXml::get(image, "source");
    }
}

}  // namespace tovrina::addons::editors::tiled
