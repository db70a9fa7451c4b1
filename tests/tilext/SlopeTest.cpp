// Slope tile maps, the engine's and the in-house one: the solvers' surfaces for every direction and
// steepness, where an object is stood or slid, the reach tests, the collision flags of the set-up,
// and the in-house map pulling downhill walkers onto the surface.
#include <gtest/gtest.h>

#include "SlopeFixture.h"
#include "runtime/Error.h"
#include "tovrina/TovG.h"
#include "tovrina/tile/TovTile.h"

using namespace slopes;
using tovrina::TovG;

namespace {

template <class Map>
struct Slopes : testsupport::EngineStatics {};

using BothMaps = ::testing::Types<TovTilemapExt, SkarnTilemapExt>;
TYPED_TEST_SUITE(Slopes, BothMaps);

struct SolverCase {
    Direction direction;
    Kind kind;
    double x;  // the object's position (16 × 16)
    double y;
    double expectedY;  // where the solver leaves it
};

}  // namespace

// Floors: an object whose probe corner is under the surface is stood on it; ceilings: one whose top
// is over the underside is pushed below it. Every probe lies where both maps reach.
TYPED_TEST(Slopes, EachDirectionAndSteepnessPlacesTheObjectOnItsSurface) {
    const std::vector<SolverCase> cases{
        // Northwest floor, probe (108, 111): dx 12.
        {Direction::NORTHWEST, Kind::PLAIN, 90, 95, 100 - 16},
        {Direction::NORTHWEST, Kind::THIN_STEEP, 90, 95, 106 - 16},
        {Direction::NORTHWEST, Kind::THICK_STEEP, 90, 95, 96 - 16},  // 90, held to the tile's top
        {Direction::NORTHWEST, Kind::THICK_GENTLE, 90, 95, 98 - 16},
        {Direction::NORTHWEST, Kind::THIN_GENTLE, 90, 95, 106 - 16},
        {Direction::NORTHWEST, Kind::THIN_STEEP, 84, 95, 95},  // dx 6: the thin steep tile's empty half
        // Northeast floor, probe (98, 111): dx 2.
        {Direction::NORTHEAST, Kind::PLAIN, 100, 95, 98 - 16},
        {Direction::NORTHEAST, Kind::THIN_STEEP, 100, 95, 102 - 16},
        {Direction::NORTHEAST, Kind::THICK_STEEP, 100, 95, 96 - 16},
        {Direction::NORTHEAST, Kind::THICK_GENTLE, 100, 95, 97 - 16},
        {Direction::NORTHEAST, Kind::THIN_GENTLE, 100, 95, 105 - 16},
        {Direction::NORTHEAST, Kind::THIN_STEEP, 108, 95, 95},  // dx 10: the empty half
        // Southwest ceiling, probe (108, 100): dx 12.
        {Direction::SOUTHWEST, Kind::PLAIN, 90, 100, 108},
        {Direction::SOUTHWEST, Kind::THIN_STEEP, 90, 100, 102},
        {Direction::SOUTHWEST, Kind::THICK_STEEP, 90, 100, 112},  // 118, held to the tile's bottom
        {Direction::SOUTHWEST, Kind::THICK_GENTLE, 90, 100, 110},
        {Direction::SOUTHWEST, Kind::THIN_GENTLE, 90, 100, 102},
        {Direction::SOUTHWEST, Kind::THIN_STEEP, 84, 100, 100},  // dx 6: the empty half
        {Direction::SOUTHWEST, Kind::PLAIN, 90, 109.5, 109.5},   // top (110) already below the underside
        // Southeast ceiling, probe (98, 100): dx 2.
        {Direction::SOUTHEAST, Kind::PLAIN, 100, 100, 110},
        {Direction::SOUTHEAST, Kind::THIN_STEEP, 100, 100, 106},
        {Direction::SOUTHEAST, Kind::THICK_STEEP, 100, 100, 112},  // 122, held
        {Direction::SOUTHEAST, Kind::THICK_GENTLE, 100, 100, 111},
        {Direction::SOUTHEAST, Kind::THIN_GENTLE, 100, 100, 103},
        {Direction::SOUTHEAST, Kind::THIN_STEEP, 108, 100, 100},  // dx 10: the empty half
    };
    for (const SolverCase& c : cases) {
        auto map = slopeMap<TypeParam>(c.direction, c.kind);
        const bool ceiling = c.direction == Direction::SOUTHWEST || c.direction == Direction::SOUTHEAST;
        auto o = object(c.x, c.y, 3, ceiling ? -40 : 40);
        // Slope tiles count whatever the solver does.
        EXPECT_TRUE(map->overlapsWithCallback(o.get(), nullptr));
        const std::string label = std::string(nameOf(c.direction)) + ", " + nameOf(c.kind) + " at " +
                                  std::to_string(c.x) + ", " + std::to_string(c.y);
        EXPECT_EQ(o->y, c.expectedY) << label;
        EXPECT_EQ(o->x, c.x) << label;
        EXPECT_EQ(o->velocity->get_x(), 3) << label;
        if (o->y != c.y) {
            EXPECT_EQ(o->touching, ceiling ? TovObject::UP : TovObject::DOWN) << label;
            EXPECT_EQ(o->velocity->get_y(), 0) << label;  // no more falling into it, or rising through it
        }
    }
}

TYPED_TEST(Slopes, TheWorkedFloorCases) {
    auto map = slopeMap<TypeParam>(Direction::NORTHWEST);
    auto o = object(90, 85, 0, 30);
    map->overlapsWithCallback(o.get(), nullptr);
    EXPECT_EQ(map->_objPoint->get_x(), 108);
    EXPECT_EQ(map->_objPoint->get_y(), 101);
    EXPECT_EQ(map->_slopePoint->get_x(), 108);
    EXPECT_EQ(map->_slopePoint->get_y(), 100);
    EXPECT_EQ(o->y, 84);
    EXPECT_EQ(o->touching, TovObject::DOWN);
    EXPECT_EQ(o->velocity->get_y(), 0);

    // Past the tile's right edge the surface point is held to the tile: its top-right corner.
    o = object(100, 84);
    map->overlapsWithCallback(o.get(), nullptr);
    EXPECT_EQ(map->_objPoint->get_x(), 118);
    EXPECT_EQ(map->_slopePoint->get_x(), 112);
    EXPECT_EQ(map->_slopePoint->get_y(), 96);
    EXPECT_EQ(o->y, 80);

    // Above the surface, overlapping nothing: not moved, though the slope tile counts.
    o = object(90, 80, 0, 30);
    EXPECT_TRUE(map->overlapsWithCallback(o.get(), nullptr));
    EXPECT_EQ(o->y, 80);
    EXPECT_EQ(o->touching, TovObject::NONE);
    EXPECT_EQ(o->velocity->get_y(), 30);
}

TYPED_TEST(Slopes, CollideStandsAFallingObjectOnTheSlope) {
    auto map = slopeMap<TypeParam>(Direction::NORTHWEST);
    TovG::worldBounds->set(0, 0, 160, 160);
    auto o = object(90, 85, 0, 60);
    o->last->set(90, 84);
    EXPECT_TRUE(TovG::collide(o.get(), map.get()));
    EXPECT_EQ(o->y, 84);
    EXPECT_TRUE(o->isTouching(TovObject::DOWN));
}

TYPED_TEST(Slopes, SetUpGivesDirectionsThenSteepness) {
    auto map = TypeParam::create();
    map->loadMapFromArray(std::vector<int32_t>(100, 0), 10, 10, sheet(6), 16, 16);
    map->setSlopes({{1}}, {{2}}, {{3}}, {{4, 5}});
    EXPECT_EQ(map->getTileCollisions(1), TovObject::DOWN | TovObject::RIGHT);
    EXPECT_EQ(map->getTileCollisions(2), TovObject::DOWN | TovObject::LEFT);
    EXPECT_EQ(map->getTileCollisions(3), TovObject::UP | TovObject::RIGHT);
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP | TovObject::LEFT);
    EXPECT_TRUE(map->checkArrays(5));
    EXPECT_FALSE(map->checkArrays(6));

    // The emptier tile of a gentle pair collides on its full side only; of a steep pair, on the
    // side it leans on.
    map->setGentle(std::nullopt, {{5, 2}});
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP);
    EXPECT_EQ(map->getTileCollisions(2), TovObject::DOWN);
    map->setSteep(std::nullopt, {{1, 4}});
    EXPECT_EQ(map->getTileCollisions(1), TovObject::RIGHT);
    EXPECT_EQ(map->getTileCollisions(4), TovObject::LEFT);
    EXPECT_TRUE(map->checkThinGentle(5));
    EXPECT_TRUE(map->checkThinSteep(4));

    // Declaring directions again (no list given keeps each) puts their flags back.
    map->setSlopes();
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP | TovObject::LEFT);
    EXPECT_EQ(map->getTileCollisions(1), TovObject::DOWN | TovObject::RIGHT);

    // Steepness for indices without a tile object changes no tile.
    map->setGentle(std::nullopt, {{99, -1}});
    map->setSteep(std::nullopt, {{99}});
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP | TovObject::LEFT);

    // An index without a tile object: setTileProperties' range error.
    EXPECT_THROW(map->setSlopes({{7}}), runtime::Error);
}

// ---- the in-house map's floor solvers ------------------------------------------------------------

namespace {

struct InHouseSlopes : testsupport::EngineStatics {};

struct PullCase {
    const char* name;
    Direction direction;
    Kind kind;
    double x;
    double y;
    double vx;
    double vy;
    bool pulled;  // by the in-house map; the engine's leaves every one of these in the air
    double expectedY;
};

}  // namespace

TEST_F(InHouseSlopes, DownhillWalkersArePulledOntoTheSurface) {
    // Northwest surface at 100 under the probe x 108 (object x 90); northeast at 102 under the
    // probe x 102 (object x 104); a thin gentle northwest surface at 105.5 under x 109 (object x 91).
    // The object's range of cells must take in the slope's: for these objects, a bottom at or below
    // the cell's top edge.
    const std::vector<PullCase> cases{
        {"northwest, left, 1.5 above", Direction::NORTHWEST, Kind::THIN_GENTLE, 91, 88, -1, 0, true, 89.5},
        {"northwest, left, 1 above", Direction::NORTHWEST, Kind::PLAIN, 90, 83, -1, 0, true, 84},
        {"northwest, left, 2 above", Direction::NORTHWEST, Kind::PLAIN, 90, 82, -1, 0, true, 84},
        {"northwest, left, 3 above", Direction::NORTHWEST, Kind::PLAIN, 90, 81, -1, 0, false, 81},
        {"northwest, left while falling", Direction::NORTHWEST, Kind::PLAIN, 90, 82, -1, 5, true, 84},
        {"northwest, right (uphill)", Direction::NORTHWEST, Kind::PLAIN, 90, 82, 1, 0, false, 82},
        {"northwest, standing", Direction::NORTHWEST, Kind::PLAIN, 90, 82, 0, 0, false, 82},
        {"northwest, rising", Direction::NORTHWEST, Kind::PLAIN, 90, 83, -1, -1, false, 83},
        {"northeast, right, 4 above", Direction::NORTHEAST, Kind::PLAIN, 104, 82, 1, 0, true, 86},
        {"northeast, right, 5 above", Direction::NORTHEAST, Kind::PLAIN, 104, 81, 1, 0, false, 81},
        {"northeast, left (uphill)", Direction::NORTHEAST, Kind::PLAIN, 104, 84, -1, 0, false, 84},
        {"northeast, standing", Direction::NORTHEAST, Kind::PLAIN, 104, 84, 0, 0, false, 84},
        {"northeast, rising", Direction::NORTHEAST, Kind::PLAIN, 104, 85, 1, -0.5, false, 85},
    };
    for (const PullCase& c : cases) {
        auto skarn = slopeMap<SkarnTilemapExt>(c.direction, c.kind);
        auto o = object(c.x, c.y, c.vx, c.vy);
        skarn->overlapsWithCallback(o.get(), nullptr);
        EXPECT_EQ(o->y, c.expectedY) << c.name;
        EXPECT_EQ(o->touching, c.pulled ? TovObject::DOWN : TovObject::NONE) << c.name;

        auto plain = slopeMap<TovTilemapExt>(c.direction, c.kind);
        o = object(c.x, c.y, c.vx, c.vy);
        plain->overlapsWithCallback(o.get(), nullptr);
        EXPECT_EQ(o->y, c.y) << c.name << " (engine map)";
    }
}
