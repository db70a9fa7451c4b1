#pragma once

#include <memory>
#include <string>

#include "tovrina/addons/editors/tiled/TiledLayerType.h"
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledXml.h"

namespace tovrina::addons::editors::tiled {

class TiledMap;

// What every layer element ("layer", "objectgroup", "imagelayer") has: a name, visibility,
// opacity, a drawing offset and properties. The derived classes set `type`.
class TiledLayer {
public:
    TiledLayerType type = TiledLayerType::TILE;
    TiledMap* map = nullptr;  // not owned: the map owns its layers
    std::string name;
    double opacity = 1.0;
    bool visible = true;
    std::shared_ptr<TiledPropertySet> properties;
    double offsetX = 0;
    double offsetY = 0;

    TiledLayer(const XmlElement& source, TiledMap* parent);
    virtual ~TiledLayer() = default;
    TiledLayer(const TiledLayer&) = delete;
    TiledLayer& operator=(const TiledLayer&) = delete;

    // Merges the layer element's "properties" children into `properties`.
    void loadProperties(pugi::xml_node source);
};

}  // namespace tovrina::addons::editors::tiled
