#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tovrina/addons/editors/tiled/TiledLayer.h"
#include "tovrina/addons/editors/tiled/TiledObject.h"

namespace tovrina::addons::editors::tiled {

// An "objectgroup" element: its objects in document order and its colour.
class TiledObjectLayer : public TiledLayer {
public:
    std::vector<std::shared_ptr<TiledObject>> objects;
    int32_t color = 0;

    TiledObjectLayer(const XmlElement& source, TiledMap* parent);

    // Appends one object per "object" child of source.
    void loadObjects(const XmlElement& source);
};

}  // namespace tovrina::addons::editors::tiled
