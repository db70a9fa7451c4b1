/*
 * Reads what all kinds of layer share; the property set is created in the initializer list because
 * loadProperties merges into it through the pointer.
 */
#include "tovrina/addons/editors/tiled/TiledLayer.h"

namespace tovrina::addons::editors::tiled {

TiledLayer::TiledLayer(const XmlElement& source, TiledMap* parent)
    : map(parent), properties(std::make_shared<TiledPropertySet>()) {
    pugi::xml_node node = source.node;
    name = TiledXml::get(node, "name");
    // Only the exact text "0" hides a layer ("false" does not).
    visible = !(TiledXml::has(node, "visible") && TiledXml::get(node, "visible") == "0");
    opacity = TiledXml::floatOr(node, "opacity", 1.0);
    offsetX = TiledXml::floatOr(node, "offsetx", 0);
    offsetY = TiledXml::floatOr(node, "offsety", 0);
    loadProperties(node);
}

// Several "properties" children add up in one set, a later name replacing an earlier one.
void TiledLayer::loadProperties(pugi::xml_node source) {
    for (pugi::xml_node p : source.children("properties")) properties->extend(p);
}

}  // namespace tovrina::addons::editors::tiled
