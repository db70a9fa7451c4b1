/*
 * Reads an object layer's colour and builds its objects.
 */
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"

namespace tovrina::addons::editors::tiled {

TiledObjectLayer::TiledObjectLayer(const XmlElement& source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::OBJECT;
    if (TiledXml::has(source.node, "color")) color = TiledXml::toColor(TiledXml::get(source.node, "color"));
    // Each object reads the layer's "defaultType" property and its map while it is built, so the
    // base constructor must have set both already.
    loadObjects(source);
}

void TiledObjectLayer::loadObjects(const XmlElement& source) {
    for (pugi::xml_node object : source.node.children("object")) {
        objects.push_back(std::make_shared<TiledObject>(source.child(object), this));
    }
}

}  // namespace tovrina::addons::editors::tiled
