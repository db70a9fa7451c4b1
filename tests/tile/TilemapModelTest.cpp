// The tile map model: loaders and their load-time passes, queries and changes, tile properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TilemapFixture.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/tile/TovTile.h"

using namespace tilemaps;
using tovrina::TovObject;
using tovrina::tile::TovBaseTilemap;
using tovrina::tile::TovTile;
using tovrina::tile::TovTilemapAutoTiling;

namespace {

struct TilemapModel : Statics {};

std::vector<int32_t> dataOf(const TovBaseTilemap& map) { return *map._data; }

}  // namespace

TEST_F(TilemapModel, CsvLoading) {
    struct Case {
        const char* text;
        int width, height;
        std::vector<int32_t> data;
    };
    const Case cases[] = {
        {"1,2,3,\n4,5,6\n\n", 3, 2, {1, 2, 3, 4, 5, 6}},
        {"1,2,3\r\n4,5,6,7\r\n", 3, 2, {1, 2, 3, 4, 5, 6}},         // cells past the first line's width are ignored
        {"1, 7 \t\r  2,-4\r0x1F,1z\n", 2, 3, {1, 7, 2, 0, 31, 1}},  // blanks around breaks, negatives, hex
    };
    for (const Case& c : cases) {
        auto map = TovTilemap::create();
        map->loadMapFromCSV(c.text, sheet(6), 16, 16);
        EXPECT_EQ(map->widthInTiles, c.width) << c.text;
        EXPECT_EQ(map->heightInTiles, c.height) << c.text;
        EXPECT_EQ(dataOf(*map), c.data) << c.text;
        EXPECT_EQ(map->totalTiles, static_cast<int32_t>(c.data.size()));
    }
    auto map = TovTilemap::create();
    EXPECT_EQ(errorOf([&] { map->loadMapFromCSV("1,2\n3", sheet(6)); }),
              "String in row 1, column 1 is not a valid integer: \"null\"");
    // The error leaves the grid partly filled and the dimensions set; the load tail has not run.
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(map->heightInTiles, 2);
    EXPECT_TRUE(map->_tileObjects.empty());
    EXPECT_EQ(errorOf([&] { map->loadMapFromCSV("\n\n5,x,6", sheet(6)); }),
              "String in row 0, column 1 is not a valid integer: \"x\"");
}

TEST_F(TilemapModel, ArrayLoadingAndTheLoadTimePasses) {
    std::vector<int32_t> values{0, 1, 2, 3, 4, 5, 2, 1, 0, 2};
    const std::vector<int32_t> before = values;
    auto map = TovTilemap::create();
    map->setCustomTileMappings(std::vector<int32_t>{0, 5, 6});
    map->loadMapFromArray(values, 3, 3, sheet(6), 16, 16);
    EXPECT_EQ(values, before);  // the caller's list is copied
    EXPECT_EQ(map->totalTiles, 10);
    // The remap covers all ten values: 1 and 2 become 5 and 6, 3 and above stay.
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{0, 5, 6, 3, 4, 5, 6, 5, 0, 6}));

    // Every 2 is compared with the value before the pass; the last matching position wins.
    int calls = 0;
    map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{2, 2}, std::vector<std::vector<int32_t>>{{7}, {8}},
                               [&] { return ++calls, 0.5; });
    map->loadMapFromArray({2, 1, 2}, 3, 1, sheet(6), 16, 16);
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{8, 1, 8}));
    EXPECT_EQ(calls, 4);
    // A position without a choice list, or a random source out of its range, gives 0.
    map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{1, 2}, std::vector<std::vector<int32_t>>{{7}},
                               [] { return 1.5; });
    map->loadMapFromArray({1, 2, 3}, 3, 1, sheet(6), 16, 16);
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{0, 0, 3}));

    EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{1}, std::nullopt); }),
              "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
              "documentation of 'setCustomTileMappings' function.");
    EXPECT_TRUE(map->_randomIndices);  // the new values stay

    auto autoTiled = TovTilemap::create();
    autoTiled->loadMapFromArray({0, 1}, 2, 1, sheet(6), 16, 16, TovTilemapAutoTiling::AUTO, 5, 3, 7);
    EXPECT_EQ(autoTiled->_startingIndex, 1);
    EXPECT_EQ(autoTiled->_drawIndex, 1);
    EXPECT_EQ(autoTiled->_collideIndex, 1);

    auto rows = TovTilemap::create();
    rows->loadMapFrom2DArray({{1, 2}, {3, 4}, {5, 6}}, sheet(6), 16, 16);
    EXPECT_EQ(rows->widthInTiles, 2);
    EXPECT_EQ(rows->heightInTiles, 3);
    EXPECT_EQ(dataOf(*rows), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    rows->loadMapFrom2DArray({}, sheet(6), 16, 16);
    EXPECT_EQ(rows->widthInTiles, 0);
    EXPECT_EQ(rows->totalTiles, 0);
}

TEST_F(TilemapModel, LoadingFromAnImage) {
    // Black pixels are walls (1), others open (0); a scale of 2 doubles every cell.
    auto image = std::make_shared<platform::display::BitmapData>(2, 1, true, 0xFFFFFFFF);
    image->setPixel32(1, 0, 0xFF000000);
    auto map = TovTilemap::create();
    map->loadMapFromGraphic(image, false, 2, nullptr, sheet(6), 16, 16);
    EXPECT_EQ(map->widthInTiles, 4);
    EXPECT_EQ(map->heightInTiles, 2);
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{0, 0, 1, 1, 0, 0, 1, 1}));
}

TEST_F(TilemapModel, QueriesAndChangesStayInsideTheGrid) {
    auto map = load({1, 2, 3, 4, 5, 1}, 3, 2);
    EXPECT_EQ(map->getTile(2, 1), 1);
    EXPECT_EQ(map->getTileByIndex(4), 5);
    for (int index : {-1, 6, 1000}) EXPECT_EQ(map->getTileByIndex(index), 0) << index;
    EXPECT_EQ(map->getTile(0, 7), 0);
    EXPECT_EQ(*map->getTileInstances(1), (std::vector<int32_t>{0, 5}));
    EXPECT_FALSE(map->getTileInstances(9));

    EXPECT_FALSE(map->setTile(3, 0, 4));
    EXPECT_FALSE(map->setTile(0, 2, 4));
    EXPECT_FALSE(map->setTileByIndex(6, 4));
    EXPECT_FALSE(map->setTileByIndex(-1, 4));
    EXPECT_FALSE(map->setTile(-4, 0, 4));
    EXPECT_EQ(dataOf(*map), (std::vector<int32_t>{1, 2, 3, 4, 5, 1}));
    EXPECT_TRUE(map->setTile(1, 1, 0));
    EXPECT_EQ(map->getTile(1, 1), 0);

    // The live grid, and the simple form: 1 where the tile collides (index 0 and 9 have no collision).
    map->getData()->at(0) = 9;
    EXPECT_EQ(map->getTile(0, 0), 9);
    EXPECT_EQ(*map->getData(true), (std::vector<int32_t>{0, 1, 1, 1, 0, 1}));

    auto bounds = map->getBounds();
    EXPECT_EQ(bounds->width, 48);
    EXPECT_EQ(bounds->height, 32);
}

TEST_F(TilemapModel, TileProperties) {
    auto map = load({0, 1, 2, 3, 4, 5}, 6, 1, 6);  // six tile objects
    ASSERT_EQ(map->_tileObjects.size(), 6u);
    int calls = 0;
    map->setTileProperties(
        5, TovObject::UP, [&](TovObject*, TovObject*) { ++calls; }, TovTile::filterOf<TovTile>(), 0);
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP);
    EXPECT_EQ(map->getTileCollisions(4), TovObject::ANY);
    EXPECT_TRUE(map->_tileObjects[5]->callbackFunction);
    EXPECT_TRUE(map->_tileObjects[5]->filter);
    EXPECT_EQ(errorOf([&] { map->setTileProperties(5, TovObject::NONE, nullptr, nullptr, 2); }),
              "Index 7 exceeds the maximum tile index of 6. Please verfiy the Tile (5) and Range (2) parameters.");
    EXPECT_EQ(map->getTileCollisions(5), TovObject::UP);
    // Callback and filter are replaced even by null.
    map->setTileProperties(4, TovObject::NONE, nullptr, nullptr, 2);
    EXPECT_FALSE(map->_tileObjects[5]->callbackFunction);
    EXPECT_FALSE(map->_tileObjects[5]->filter);
    EXPECT_EQ(map->getTileCollisions(4), TovObject::NONE);
    EXPECT_EQ(map->getTileCollisions(-1), TovObject::NONE);
    EXPECT_EQ(map->getTileCollisions(6), TovObject::NONE);
}

TEST_F(TilemapModel, TheModelAloneLeavesTheDrawingOperationsToTheMap) {
    struct Bare : TovBaseTilemap {
        static std::shared_ptr<Bare> create() {
            std::shared_ptr<Bare> map(new Bare());
            map->initTilemap();
            return map;
        }
    };
    auto map = Bare::create();
    EXPECT_EQ(map->tovrinaType, tovrina::TovBasic::TILEMAP);
    EXPECT_TRUE(map->immovable);
    EXPECT_FALSE(map->moves);
    auto point = tovrina::math::TovPoint::get();
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"updateTile", [&] { map->updateTile(0); }},
        {"cacheGraphics", [&] { map->cacheGraphics(0, 0, {}); }},
        {"initTileObjects", [&] { map->initTileObjects(); }},
        {"updateMap", [&] { map->updateMap(); }},
        {"computeDimensions", [&] { map->computeDimensions(); }},
        {"getTileIndexByCoords", [&] { map->getTileIndexByCoords(*point); }},
        {"getTileCoordsByIndex", [&] { map->getTileCoordsByIndex(0); }},
        {"ray", [&] { map->ray(*point, *point); }},
        {"overlapsWithCallback", [&] { map->overlapsWithCallback(map.get(), nullptr); }},
        {"setDirty", [&] { map->setDirty(); }},
    };
    for (const auto& [name, call] : operations) EXPECT_EQ(errorOf(call), std::string(name) + " must be implemented");
}

TEST_F(TilemapModel, TileObjects) {
    // Ten frames from starting index 1: eleven tile objects; 0 is invisible, 1 shows frame 0; 3 and up collide.
    auto map = load({1, 2, 3}, 3, 1, 10, 1, 1, 3);
    ASSERT_EQ(map->_tileObjects.size(), 11u);
    const auto& tiles = map->_tileObjects;
    EXPECT_FALSE(tiles[0]->visible);
    EXPECT_FALSE(tiles[0]->frame);
    EXPECT_EQ(tiles[1]->frame, map->frames->frames[0]);
    EXPECT_EQ(tiles[10]->frame, map->frames->frames[9]);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->allowCollisions, i >= 3 ? TovObject::ANY : TovObject::NONE) << i;
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->index, i);
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->tilemap, map.get());
    }
    const TovTile& tile = *tiles[4];
    EXPECT_EQ(tile.x, 0);
    EXPECT_EQ(tile.width, 16);
    EXPECT_TRUE(tile.immovable);
    EXPECT_FALSE(tile.moves);
    EXPECT_EQ(tile.mapIndex, 0);
    EXPECT_FALSE(tile.callbackFunction);

    // The map's collision directions reach the tile objects from the collide index on.
    map->set_allowCollisions(TovObject::NONE);
    EXPECT_EQ(tiles[2]->allowCollisions, TovObject::NONE);
    EXPECT_EQ(tiles[3]->allowCollisions, TovObject::NONE);
    map->set_allowCollisions(TovObject::UP);
    EXPECT_EQ(tiles[2]->allowCollisions, TovObject::NONE);
    EXPECT_EQ(tiles[10]->allowCollisions, TovObject::UP);

    // After destroy a tile keeps its filter only.
    tiles[5]->filter = TovTile::filterOf<TovObject>();
    tiles[5]->callbackFunction = [](TovObject*, TovObject*) {};
    auto kept = tiles[5];
    kept->destroy();
    EXPECT_TRUE(kept->filter);
    EXPECT_FALSE(kept->callbackFunction);
    EXPECT_FALSE(kept->tilemap);
    EXPECT_FALSE(kept->frame);
}

TEST_F(TilemapModel, TileSheetsAndTheirTileSize) {
    auto image = sheet(4);  // 64 × 16
    auto map = TovTilemap::create();
    map->cacheGraphics(0, 0, image);
    EXPECT_EQ(map->_tileWidth, 16);
    EXPECT_EQ(map->_tileHeight, 16);
    EXPECT_EQ(map->frames->frames.size(), 4u);
    map->cacheGraphics(8, 0, image);
    EXPECT_EQ(map->_tileHeight, 8);
    EXPECT_EQ(map->frames->frames.size(), 16u);
    // An image the cache cannot resolve changes nothing.
    map->cacheGraphics(4, 4, std::string("no/such/image.png"));
    EXPECT_EQ(map->_tileWidth, 8);

    // The map holds one use of its graphic, handed back when the graphic changes.
    auto first = map->graphic;
    const int uses = first->get_useCount();
    map->cacheGraphics(0, 0, sheet(2));
    EXPECT_EQ(first->get_useCount(), uses - 1);
    EXPECT_EQ(map->graphic->get_useCount(), 1);
}

TEST_F(TilemapModel, CoordinatesOfCells) {
    auto map = load(std::vector<int32_t>(30, 1), 10, 3);
    map->setPosition(5, 7);
    map->scale->set(2, 2);
    auto centre = map->getTileCoordsByIndex(23);
    EXPECT_EQ(centre->get_x(), 117);
    EXPECT_EQ(centre->get_y(), 87);
    auto corner = map->getTileCoordsByIndex(23, false);
    EXPECT_EQ(corner->get_x(), 101);
    EXPECT_EQ(corner->get_y(), 71);
    // And back: a cell's centre and its corner lie in that cell.
    for (int index : {0, 9, 10, 23, 29}) {
        EXPECT_EQ(map->getTileIndexByCoords(*map->getTileCoordsByIndex(index)), index);
        EXPECT_EQ(map->getTileIndexByCoords(*map->getTileCoordsByIndex(index, false)), index);
    }

    auto flat = load(std::vector<int32_t>(40, 1), 10, 4);
    // Half a tile left of the map is still column 0; one tile right of row 2's last cell is row 3.
    EXPECT_EQ(flat->getTileIndexByCoords(*tovrina::math::TovPoint::weak(-8, 2 * 16 + 4)), 20);
    EXPECT_EQ(flat->getTileIndexByCoords(*tovrina::math::TovPoint::weak(10 * 16 + 4, 2 * 16 + 4)), 30);
    EXPECT_FALSE(flat->getTileCoords(3));
    flat->setTile(4, 1, 3);
    auto points = flat->getTileCoords(3);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 1u);
    EXPECT_EQ((*points)[0]->get_x(), 72);
    EXPECT_EQ((*points)[0]->get_y(), 24);
}

TEST_F(TilemapModel, ColourSettings) {
    auto map = load({1}, 1, 1);
    EXPECT_EQ(map->set_alpha(1.5), 1);
    EXPECT_EQ(map->set_alpha(-0.2), 0);
    map->set_alpha(0.5);
    EXPECT_EQ(map->colorTransform->alphaMultiplier, 0.5);
    map->set_color(0x804020);
    EXPECT_NEAR(map->colorTransform->redMultiplier, 128 / 255.0, 1e-12);
    map->colorTransform->redMultiplier = 7;  // the same colour again leaves the transform alone
    map->set_color(0x804020);
    EXPECT_EQ(map->colorTransform->redMultiplier, 7);
}

// A tile object is made when first asked for. One made late is the object it would have been if made
// at the load: what reached every tile object since (the map's collision directions from its collide
// index then, the frames of an updateMap, a new sheet) reaches it too, in the same order.
TEST_F(TilemapModel, ATileObjectMadeLateIsTheOneMadeAtTheLoad) {
    using Frames = std::shared_ptr<tovrina::graphics::frames::TovFramesCollection>;
    auto cut = [](int count) -> Frames {
        return tovrina::graphics::frames::TovTileFrames::fromGraphic(tovrina::TovG::bitmap->add(sheet(count)),
                                                                     tovrina::math::TovPoint::get(16, 16));
    };
    const Frames six = cut(6), four = cut(4);
    const std::vector<std::function<void(TovTilemap&)>> changes = {
        [](TovTilemap& m) { m.set_allowCollisions(TovObject::UP); },
        [](TovTilemap& m) {
            m._collideIndex = 5;
            m.set_allowCollisions(TovObject::DOWN);
        },
        [](TovTilemap& m) {
            m._collideIndex = 2;
            m.set_allowCollisions(TovObject::LEFT);
        },
        [](TovTilemap& m) {
            m._collideIndex = 4;
            m.set_allowCollisions(TovObject::RIGHT);
        },
        [](TovTilemap& m) {
            m._startingIndex = 4;
            m.updateMap();
        },
        [](TovTilemap& m) { m.updateTile(7); },
        [&](TovTilemap& m) { m.set_frames(four); },
        [](TovTilemap& m) { m.set_allowCollisions(TovObject::ANY); },
    };
    // What a tile object shows of itself; its frame as its position in the map's sheet (-1 for none).
    auto state = [](TovTilemap& m, size_t i) {
        const TovTile& t = *m._tileObjects[i];
        const auto& frames = m.frames->frames;
        auto at = std::find(frames.begin(), frames.end(), t.frame);
        return std::vector<double>{double(t.index),
                                   double(t.visible),
                                   double(t.allowCollisions),
                                   t.width,
                                   t.height,
                                   double(t.tilemap == &m),
                                   t.frame ? double(at - frames.begin()) : -1};
    };
    for (size_t applied = 0; applied <= changes.size(); ++applied) {
        // The cells' own tiles are made at the load: the early map's cells hold every index, the late
        // map's only index 0, so that its other objects are made when first asked for.
        auto early = TovTilemap::create(), late = TovTilemap::create();
        early->loadMapFromArray({0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, 3, six, 16, 16, std::nullopt, 3, 2, 3);
        late->loadMapFromArray({0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 3, six, 16, 16, std::nullopt, 3, 2, 3);
        ASSERT_EQ(late->_tileObjects.madeCount(), 1u);
        for (size_t i = 0; i < early->_tileObjects.size(); ++i) ASSERT_TRUE(early->_tileObjects[i]);
        for (size_t k = 0; k < applied; ++k) {
            changes[k](*early);
            changes[k](*late);
        }
        ASSERT_EQ(late->_tileObjects.size(), early->_tileObjects.size());
        for (size_t i = 0; i < early->_tileObjects.size(); ++i)
            EXPECT_EQ(state(*late, i), state(*early, i)) << applied << " changes, tile index " << i;
        // Made once: every later request gives the same object.
        EXPECT_EQ(late->_tileObjects[3], late->_tileObjects[3]);
    }
}

TEST_F(TilemapModel, GridValuesWithoutTileObjectsAreNoTiles) {
    // Six tile objects (0 to 5); -3 and 99 have none: they neither collide nor are drawn.
    auto map = load({-3, 99, 2, 1}, 2, 2);
    EXPECT_EQ(*map->getData(true), (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_FALSE(map->tileAtPointAllowsCollisions(*tovrina::math::TovPoint::weak(4, 4)));
    EXPECT_FALSE(map->tileAtPointAllowsCollisions(*tovrina::math::TovPoint::weak(20, 4)));
    EXPECT_TRUE(map->tileAtPointAllowsCollisions(*tovrina::math::TovPoint::weak(4, 20)));
    EXPECT_FALSE(map->tileAtPointAllowsCollisions(*tovrina::math::TovPoint::weak(4, 40)));

    // A first tile id far beyond any sheet would ask for a tile object per index below it.
    auto huge = TovTilemap::create();
    EXPECT_EQ(errorOf([&] { huge->loadMapFromArray({1}, 1, 1, sheet(6), 16, 16, std::nullopt, 2000000000); }),
              "A tile map takes at most 16777216 tile indices, not 2000000006");

    // A sheet of 65,536 one-pixel tiles whose last index is the bound loads, and of its 16,777,216
    // indices only the two its cells hold have objects.
    auto full = std::make_shared<platform::display::BitmapData>(256, 256, true, 0xFF00FF00u);
    auto most = TovTilemap::create();
    most->loadMapFromArray({(1 << 24) - 1, 1}, 2, 1, full, 1, 1, std::nullopt, (1 << 24) - 65536);
    ASSERT_EQ(most->_tileObjects.size(), size_t{1} << 24);
    EXPECT_EQ(most->_tileObjects.madeCount(), 2u);
    EXPECT_TRUE(most->tileObjectOf((1 << 24) - 1)->frame);
    EXPECT_FALSE(most->tileObjectOf(1)->frame);
    EXPECT_EQ(errorOf([&] {
                  TovTilemap::create()->loadMapFromArray({1}, 1, 1, full, 1, 1, std::nullopt, (1 << 24) - 65535);
              }),
              "A tile map takes at most 16777216 tile indices, not 16777217");
}
