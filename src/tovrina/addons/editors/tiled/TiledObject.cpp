#include "tovrina/addons/editors/tiled/TiledObject.h"

#include <limits>
#include <string_view>

#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"

namespace tovrina::addons::editors::tiled {

TiledObject::TiledObject(const XmlElement& source, TiledObjectLayer* parent) : xmlData(source), layer(parent) {
    pugi::xml_node node = source.node;
    name = TiledXml::textOr(node, "name", "");
    if (TiledXml::has(node, "type")) {
        type = TiledXml::get(node, "type");
    } else if (parent && parent->properties) {
        type = parent->properties->get("defaultType").value_or("");
    }
    x = TiledXml::requiredInt(node, "x");
    y = TiledXml::requiredInt(node, "y");
    width = TiledXml::intOr(node, "width", 0);
    height = TiledXml::intOr(node, "height", 0);
    angle = TiledXml::floatOr(node, "rotation", 0);

    std::string gidText = TiledXml::textOr(node, "gid", "");
    if (!gidText.empty()) {
        gid = TiledXml::toGid(gidText);
        // The gid goes in with its flags, so a flipped tile finds no properties. The first set in
        // document order that holds properties for the gid gives them, found by a binary search.
        if (parent && parent->map) shared = parent->map->gidOwners().propertiesOf(gid);
        objectType = TILE;
    }

    properties = std::make_shared<TiledPropertySet>();
    for (pugi::xml_node p : node.children("properties")) properties->extend(p);

    // A shape child wins over a gid.
    if (node.child("ellipse")) {
        objectType = ELLIPSE;
    } else if (pugi::xml_node polygon = node.child("polygon")) {
        objectType = POLYGON;
        getPoints(polygon);
    } else if (pugi::xml_node polyline = node.child("polyline")) {
        objectType = POLYLINE;
        getPoints(polyline);
    }
}

void TiledObject::getPoints(pugi::xml_node node) {
    points.emplace();
    std::string text = TiledXml::get(node, "points");
    std::string_view all(text);
    // Points separated by single blanks (two blanks in a row make an empty point), each "x,y".
    size_t start = 0;
    while (start <= all.size()) {
        size_t blank = all.find(' ', start);
        std::string_view piece =
            all.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        size_t comma = piece.find(',');
        double px = TiledXml::toFloat(std::string(piece.substr(0, comma)));
        double py =
            comma == std::string_view::npos
                ? std::numeric_limits<double>::quiet_NaN()
                : TiledXml::toFloat(std::string(piece.substr(comma + 1, piece.find(',', comma + 1) - comma - 1)));
        points->push_back(math::TovPoint::get(px, py));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
}

}  // namespace tovrina::addons::editors::tiled
