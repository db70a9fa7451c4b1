// A path found on the game's map 1, read by the map reader and built into a tile map as the level
// loader builds its collision layer, walks the hero's sprite as an object on a path from the map's
// first entrance to the first chest, and the hero never overlaps a wall on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tile/TovTilemap.h"
#include "tovrina/util/TovPath.h"

using namespace tovrina::addons::editors::tiled;
using tovrina::TovSprite;
using tovrina::math::TovPoint;
using tovrina::tile::TovTilemap;
using tovrina::util::TovPath;

namespace {

struct HeroPath : testsupport::HeadlessGame {
    void SetUp() override {
        HeadlessGame::SetUp();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        HeadlessGame::TearDown();
    }
};

std::shared_ptr<TiledObject> firstNamed(const TiledMap& map, const std::string& name) {
    auto group = std::dynamic_pointer_cast<TiledObjectLayer>(map.getLayer("obj"));
    if (!group) return nullptr;
    for (const auto& o : group->objects)
        if (o->name == name) return o;
    return nullptr;
}

}  // namespace

TEST_F(HeroPath, HeroWalksToAChestWithoutTouchingAWall) {
    TiledMap map("assets/maps/1.tmx");
    auto tileset = map.getTileSet("t");
    auto layer = std::dynamic_pointer_cast<TiledTileLayer>(map.getLayer("cl"));
    ASSERT_TRUE(tileset && layer);
    auto walls = TovTilemap::create();
    walls->loadMapFromArray(layer->get_tileArray(), map.width, map.height, std::string("assets/maps/tiles.png"),
                            tileset->tileWidth, tileset->tileHeight, std::nullopt, tileset->firstGID, 1, 1);

    // The wall test sees walls: the map's corner is one.
    ASSERT_TRUE(walls->overlaps(tovrina::TovObject::create(0, 0, 16, 16).get()));

    auto entrance = firstNamed(map, "entrance");
    auto chest = firstNamed(map, "chest");
    ASSERT_TRUE(entrance && chest);
    // The hero stands beside the chest, on the cell below it, to open it.
    TovPoint goal(chest->x + 8, chest->y + 16 + 8);
    ASSERT_FALSE(walls->tileAtPointAllowsCollisions(goal));

    auto hero = TovSprite::create(entrance->x, entrance->y);
    hero->loadGraphic(std::string("assets/sprites/ov.png"), true, 16, 16);
    ASSERT_EQ(hero->get_width(), 16);
    auto nodes = walls->findPath(*hero->getMidpoint(), goal);
    ASSERT_TRUE(nodes);
    ASSERT_GT(nodes->size(), 2u);

    auto path = std::make_shared<TovPath>();
    hero->set_path(path);
    path->start(nodes, 120);
    int steps = 0;
    for (; !path->finished && steps < 20000; ++steps) {
        hero->update(1.0 / 60);
        ASSERT_FALSE(walls->overlaps(hero.get())) << "at (" << hero->x << ", " << hero->y << ")";
    }
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(hero->x, chest->x);
    EXPECT_EQ(hero->y, chest->y + 16);
    EXPECT_FALSE(hero->immovable);
}
