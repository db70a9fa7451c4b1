/*
 * Reads an image layer: the base constructor takes the shared attributes, then the type replaces
 * the TILE default and the path and position follow.
 */
#include "tovrina/addons/editors/tiled/TiledImageLayer.h"

namespace tovrina::addons::editors::tiled {

TiledImageLayer::TiledImageLayer(const XmlElement& source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::IMAGE;
    imagePath = TiledXml::get(TiledXml::child(source.node, "image"), "source");
    x = TiledXml::intOr(source.node, "x", 0);
    y = TiledXml::intOr(source.node, "y", 0);
}

}  // namespace tovrina::addons::editors::tiled
