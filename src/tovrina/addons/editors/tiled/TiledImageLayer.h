#pragma once

#include <cstdint>
#include <string>

#include "tovrina/addons/editors/tiled/TiledLayer.h"

namespace tovrina::addons::editors::tiled {

// An "imagelayer" element: the path of its image as written, and its position. The image is not loaded.
class TiledImageLayer : public TiledLayer {
public:
    std::string imagePath;
    int32_t x = 0;
    int32_t y = 0;

    TiledImageLayer(const XmlElement& source, TiledMap* parent);
};

}  // namespace tovrina::addons::editors::tiled
