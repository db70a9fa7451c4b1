// Tile collision: the cells an object visits, tile callbacks and filters, separation through
// TovG.collide, overlap queries for groups and points, and rays.
#include <gtest/gtest.h>

#include <utility>

#include "TilemapFixture.h"
#include "tovrina/TovCamera.h"
#include "tovrina/group/TovGroup.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tile/TovTile.h"

using namespace tilemaps;
using tovrina::TovG;
using tovrina::TovObject;
using tovrina::math::TovPoint;
using tovrina::tile::TovTile;

namespace {

struct TileCollision : Statics {
    // A 10 × 10 map of 16-pixel tiles at (0, 0), every cell tile 1 (colliding) unless changed.
    std::shared_ptr<TovTilemap> map = nullptr;
    void SetUp() override {
        Statics::SetUp();
        map = load(std::vector<int32_t>(100, 1), 10, 10);
    }
    // The cells a test visits, as (row, column), read from where the tile stands during the callback.
    std::vector<std::pair<int, int>> visits(TovObject& object) {
        std::vector<std::pair<int, int>> cells;
        map->overlapsWithCallback(&object, [&](TovObject* tile, TovObject*) {
            cells.emplace_back(static_cast<int>(tile->y / 16), static_cast<int>(tile->x / 16));
            return false;
        });
        return cells;
    }
};

struct Hero : TovObject {
    static std::shared_ptr<Hero> create(double X, double Y, double W, double H) {
        std::shared_ptr<Hero> hero(new Hero());
        hero->init(X, Y, W, H);
        return hero;
    }
};

using Cells = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(TileCollision, TheCellsUnderAnObjectPlusOneRowAndColumn) {
    auto square = TovObject::create(16, 16, 16, 16);
    EXPECT_EQ(visits(*square), (Cells{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    auto small = TovObject::create(20, 5, 10, 10);
    EXPECT_EQ(visits(*small), (Cells{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
    auto outside = TovObject::create(-40, 8, 8, 8);
    EXPECT_TRUE(visits(*outside).empty());
    EXPECT_FALSE(map->overlapsWithCallback(outside.get(), nullptr));
    auto beyond = TovObject::create(160, 0, 8, 8);
    EXPECT_TRUE(visits(*beyond).empty());

    // Without a callback the strict rectangle test decides: only the cell under the square.
    map->setTileProperties(1, TovObject::ANY, [](TovObject* tile, TovObject*) {
        EXPECT_EQ(tile->x, 16);
        EXPECT_EQ(tile->y, 16);
    });
    EXPECT_TRUE(map->overlapsWithCallback(square.get(), nullptr));
}

TEST_F(TileCollision, TilesAreSharedPlacedPerCellAndMoveWithTheMap) {
    auto object = TovObject::create(0, 0, 16, 8);
    std::vector<double> xs;
    TovObject* seen = nullptr;
    map->overlapsWithCallback(object.get(), [&](TovObject* tile, TovObject*) {
        if (tile->y == 0) {  // the first row's two cells, both tile 1
            EXPECT_TRUE(!seen || seen == tile);
            seen = tile;
            xs.push_back(tile->x);
        }
        return false;
    });
    EXPECT_EQ(xs, (std::vector<double>{0, 16}));

    // The map moved by (5, 0) since its last update: every tile's last position is 5 to the left.
    map->last->set(0, 0);
    map->set_x(5);
    map->overlapsWithCallback(object.get(), [&](TovObject* tile, TovObject*) {
        EXPECT_EQ(tile->last->get_x(), tile->x - 5);
        EXPECT_EQ(tile->last->get_y(), tile->y);
        EXPECT_EQ(tile->width, 16);
        return false;
    });
}

TEST_F(TileCollision, CallbacksFiltersAndTriggerTiles) {
    // With a callback its answer decides, also for a colliding cell the object does not touch.
    auto object = TovObject::create(0, 0, 8, 8);
    EXPECT_TRUE(map->overlapsWithCallback(object.get(), [](TovObject* tile, TovObject*) { return tile->x == 16; }));
    bool flipped = false;
    map->overlapsWithCallback(
        object.get(), [&](TovObject* first, TovObject*) { return flipped = first == object.get(); }, true);
    EXPECT_TRUE(flipped);

    // Open ground (tile 0) with one trigger tile: no collision, yet its function runs on a rectangle
    // overlap, and it learns the cell.
    std::vector<int32_t> ground(100, 0);
    ground[32] = 2;
    auto trigger = load(ground, 10, 10);
    int triggered = 0;
    trigger->setTileProperties(2, TovObject::NONE, [&](TovObject* tile, TovObject* other) {
        ++triggered;
        EXPECT_EQ(static_cast<TovTile*>(tile)->mapIndex, 32);
        EXPECT_EQ(other, object.get());
    });
    object->setPosition(36, 52);
    int asked = 0;
    EXPECT_FALSE(trigger->overlapsWithCallback(object.get(), [&](TovObject*, TovObject*) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);  // no colliding cell, so the separation is never asked
    EXPECT_EQ(triggered, 1);

    // A filter lets its class and subclasses through only.
    trigger->setTileProperties(
        2, TovObject::NONE, [&](TovObject*, TovObject*) { ++triggered; }, TovTile::filterOf<Hero>());
    trigger->overlapsWithCallback(object.get(), nullptr);
    EXPECT_EQ(triggered, 1);
    auto hero = Hero::create(36, 52, 8, 8);
    trigger->overlapsWithCallback(hero.get(), nullptr);
    EXPECT_EQ(triggered, 2);
}

TEST_F(TileCollision, CollideSeparatesAnObjectFromSolidCells) {
    // Open ground with a wall in column 3; the object steps one pixel from (32, 16) into it.
    std::vector<int32_t> ground(100, 0);
    for (int row = 0; row < 10; ++row) ground[static_cast<size_t>(row * 10 + 3)] = 1;
    auto walled = load(ground, 10, 10);
    TovG::worldBounds->set(0, 0, 160, 160);
    auto object = TovObject::create(32, 16, 16, 16);
    object->last->set(32, 16);
    object->set_x(33);
    int notified = 0;
    EXPECT_TRUE(TovG::collide(walled.get(), object.get(), [&](TovObject* a, TovObject* b) {
        ++notified;
        EXPECT_EQ(a, walled.get());
        EXPECT_EQ(b, object.get());
    }));
    EXPECT_EQ(object->x, 32);
    EXPECT_EQ(object->y, 16);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(object->isTouching(TovObject::RIGHT));

    // The same object in the other order, and one that stands still, stay where they are.
    object->last->set(32, 16);
    object->set_x(33);
    EXPECT_TRUE(TovG::collide(object.get(), walled.get()));
    EXPECT_EQ(object->x, 32);
    object->last->set(0, 16);
    object->set_x(0);
    EXPECT_FALSE(TovG::collide(walled.get(), object.get()));

    // Separating one pair visits the cells in both passes (horizontal and vertical): a trigger tile
    // under a resting object runs its function in each.
    walled->setTile(0, 1, 2);
    int triggered = 0;
    walled->setTileProperties(2, TovObject::NONE, [&](TovObject*, TovObject*) { ++triggered; });
    EXPECT_FALSE(TovObject::separate(object.get(), walled.get()));
    EXPECT_EQ(triggered, 2);
}

TEST_F(TileCollision, OverlapQueriesForGroupsAndPoints) {
    std::vector<int32_t> ground(100, 0);
    ground[55] = 1;  // row 5, column 5: x 80..96, y 80..96
    auto one = load(ground, 10, 10);
    auto near = TovObject::create(70, 70, 16, 16);
    auto far = TovObject::create(0, 0, 16, 16);
    EXPECT_TRUE(one->overlaps(near.get()));
    EXPECT_FALSE(one->overlaps(far.get()));
    EXPECT_TRUE(near->overlaps(one.get()));  // an object asks the map back
    auto group = std::make_shared<tovrina::group::TovGroup>();
    group->add(far);
    EXPECT_FALSE(one->overlaps(group.get()));
    group->add(near);
    EXPECT_TRUE(one->overlaps(group.get()));
    // The map standing elsewhere: moved 70 left and up, the far object meets the wall.
    EXPECT_TRUE(one->overlapsAt(-70, -70, far.get()));
    EXPECT_TRUE(one->overlapsAt(-70, -70, group.get()));
    auto plain = std::make_shared<tovrina::TovBasic>();
    EXPECT_FALSE(one->overlaps(plain.get()));

    EXPECT_TRUE(one->overlapsPoint(*TovPoint::weak(85, 85)));
    EXPECT_FALSE(one->overlapsPoint(*TovPoint::weak(75, 85)));
    // In screen space the camera's scroll is taken off first.
    auto camera = std::make_shared<tovrina::TovCamera>(0, 0, 240, 256, 1);
    camera->scroll->set(-10, 0);
    EXPECT_TRUE(one->overlapsPoint(*TovPoint::weak(75, 85), true, camera));
}

TEST_F(TileCollision, Rays) {
    std::vector<int32_t> ground(100, 0);
    ground[25] = 1;  // row 2, column 5: x 80..96, y 32..48
    auto one = load(ground, 10, 10);
    struct Case {
        double mapX;
        double x0, y0, x1, y1;
        double resolution;
        bool clear;
        double hitX, hitY;
    };
    const Case cases[] = {
        {0, 8, 40, 140, 40, 1, false, 80, 40},      // 9 samples, the sixth (x 88) in the wall
        {100, 108, 40, 240, 40, 1, false, 80, 40},  // the hit is relative to the map
        {0, 88, 0, 88, 100, 1, false, 88, 32},      // vertical: the fourth sample hits, the top edge decides
        {0, 140, 40, 8, 40, 1, false, 96, 40},      // leftwards: the right edge
        {0, 8, 8, 140, 8, 1, true, -1, -1},         // passes above the wall
        {0, 50, 50, 50, 50, 1, true, -1, -1},       // start equals end
        {0, 8, 40, 140, 40, 2, false, 80, 40},      // every 8 pixels
    };
    for (const Case& c : cases) {
        one->set_x(c.mapX);
        TovPoint result(-1, -1);
        TovPoint start(c.x0, c.y0), end(c.x1, c.y1);
        EXPECT_EQ(one->ray(start, end, &result, c.resolution), c.clear) << c.x0 << "," << c.y0;
        EXPECT_EQ(result.get_x(), c.hitX) << c.x0 << "," << c.y0;
        EXPECT_EQ(result.get_y(), c.hitY) << c.x0 << "," << c.y0;
    }
}

TEST_F(TileCollision, ValuesWithoutTileObjectsNeverCollide) {
    auto broken = load({99, -1, 99, -1}, 2, 2);
    auto object = TovObject::create(0, 0, 32, 32);
    int asked = 0;
    EXPECT_FALSE(broken->overlapsWithCallback(object.get(), [&](TovObject*, TovObject*) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    TovPoint start(0, 8), end(32, 8);
    EXPECT_TRUE(broken->ray(start, end));
}
