#pragma once

#include <optional>
#include <string>

#include "tovrina/addons/editors/tiled/TiledXml.h"

namespace tovrina::addons::editors::tiled {

// One tile of an image-collection tile set: its own image's path and size. Its id is its position
// in the tile set's list; `id` itself stays empty.
class TiledImageTile {
public:
    std::optional<std::string> id;
    double width = 0;
    double height = 0;
    std::optional<std::string> source;

    // Reads the "image" children of a "tile" element; the last one wins.
    explicit TiledImageTile(pugi::xml_node tile);
};

}  // namespace tovrina::addons::editors::tiled
