#pragma once
// Slope tile maps of 16 × 16 tiles drawn at scale 2 (slopes work in unscaled tiles), 10 × 10 cells,
// empty but for one slope tile (tile index 1) in cell (6, 6), whose corner is (96, 96).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineStatics.h"
#include "tessik/SkarnTilemapExt.h"
#include "tovrina/addons/tile/TovTilemapExt.h"

namespace slopes {

using tessik::SkarnTilemapExt;
using tovrina::TovObject;
using tovrina::addons::tile::TovTilemapExt;

enum class Direction { NORTHWEST, NORTHEAST, SOUTHWEST, SOUTHEAST };
enum class Kind { PLAIN, THIN_STEEP, THICK_STEEP, THICK_GENTLE, THIN_GENTLE };

inline const char* nameOf(Direction d) {
    static const char* names[] = {"northwest", "northeast", "southwest", "southeast"};
    return names[static_cast<int>(d)];
}
inline const char* nameOf(Kind k) {
    static const char* names[] = {"plain", "thin steep", "thick steep", "thick gentle", "thin gentle"};
    return names[static_cast<int>(k)];
}

// A sheet of `count` opaque 16 × 16 tiles in one row, each its own colour.
inline std::shared_ptr<platform::display::BitmapData> sheet(int count) {
    auto b = std::make_shared<platform::display::BitmapData>(count * 16, 16, true, 0);
    for (int k = 0; k < count; ++k)
        b->fillRect(platform::geom::Rectangle(k * 16, 0, 16, 16),
                    0xFF000000u | static_cast<uint32_t>(0x101010 * (k + 1)));
    return b;
}

// The map with tile index 1 in cell (6, 6) declared a slope of that direction and kind.
template <class Map>
std::shared_ptr<Map> slopeMap(Direction direction, Kind kind = Kind::PLAIN) {
    auto map = Map::create();
    std::vector<int32_t> data(100, 0);
    data[66] = 1;
    map->loadMapFromArray(data, 10, 10, sheet(4), 16, 16);
    map->scale->set(2, 2);
    const std::vector<int32_t> one{1};
    switch (direction) {
        case Direction::NORTHWEST: map->setSlopes(one); break;
        case Direction::NORTHEAST: map->setSlopes(std::nullopt, one); break;
        case Direction::SOUTHWEST: map->setSlopes(std::nullopt, std::nullopt, one); break;
        case Direction::SOUTHEAST: map->setSlopes(std::nullopt, std::nullopt, std::nullopt, one); break;
    }
    switch (kind) {
        case Kind::PLAIN: break;
        case Kind::THIN_STEEP: map->setSteep(std::nullopt, one); break;
        case Kind::THICK_STEEP: map->setSteep(one, std::nullopt); break;
        case Kind::THICK_GENTLE: map->setGentle(one, std::nullopt); break;
        case Kind::THIN_GENTLE: map->setGentle(std::nullopt, one); break;
    }
    return map;
}

// A 16 × 16 object at (x, y) with a velocity.
inline std::shared_ptr<TovObject> object(double x, double y, double vx = 0, double vy = 0) {
    auto o = TovObject::create(x, y, 16, 16);
    o->velocity->set(vx, vy);
    return o;
}

}  // namespace slopes
