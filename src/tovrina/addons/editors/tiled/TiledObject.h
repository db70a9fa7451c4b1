#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledXml.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina::addons::editors::tiled {

class TiledObjectLayer;

// One object of an object layer: a rectangle, ellipse, polygon, polyline or tile object with a
// name, a type, a position, a size, a rotation and properties.
class TiledObject {
public:
    static constexpr int32_t FLIPPED_VERTICALLY_FLAG = 0x40000000;
    static constexpr int32_t FLIPPED_HORIZONTALLY_FLAG = static_cast<int32_t>(0x80000000u);
    static constexpr int32_t RECTANGLE = 0;
    static constexpr int32_t ELLIPSE = 1;
    static constexpr int32_t POLYGON = 2;
    static constexpr int32_t POLYLINE = 3;
    static constexpr int32_t TILE = 4;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
    std::string type;
    XmlElement xmlData;
    double angle = 0;
    int32_t gid = -1;  // the tile of a tile object, flags included; -1 for other objects
    std::shared_ptr<TiledPropertySet> properties;
    std::shared_ptr<TiledPropertySet> shared;  // the tile's own properties for a tile object
    TiledObjectLayer* layer = nullptr;         // not owned
    int32_t objectType = RECTANGLE;
    // Polygons and polylines: the points as written (the object's position not added).
    std::optional<std::vector<std::shared_ptr<math::TovPoint>>> points;

    TiledObject(const XmlElement& source, TiledObjectLayer* parent);

    // Bits 31 and 30 of gid; -1 (no tile) has both.
    bool get_flippedHorizontally() const { return (gid & FLIPPED_HORIZONTALLY_FLAG) != 0; }
    bool get_flippedVertically() const { return (gid & FLIPPED_VERTICALLY_FLAG) != 0; }
    // Replaces `points` with the "points" attribute of a "polygon" or "polyline" element.
    void getPoints(pugi::xml_node node);
};

}  // namespace tovrina::addons::editors::tiled
