// Levels as real maps shape them, loaded by the level loader: many layers over many tile sets at high
// first ids, sheets laid out with a margin and spacing, a sheet taller than 16,384 pixels, and sheets
// that are missing or do not decode.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/render/PngCodec.h"
#include "runtime/Trace.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

using testsupport::LayerCells;
using testsupport::TileSetShape;
using tilext::LevelScene;
using tovrina::TovG;

namespace {

struct LevelLoading : LevelScene {
    std::vector<std::string> traced;
    void SetUp() override {
        LevelScene::SetUp();
        runtime::setTraceSink([this](const std::string& line) { traced.push_back(line); });
    }
    void TearDown() override {
        runtime::setTraceSink(nullptr);
        LevelScene::TearDown();
    }
    // The pixels of tile t of `set` must be what the tile map's cell holding it shows: its frame's
    // top-left pixel black and the one inside it the tile's colour.
    static void expectShowsTile(tovrina::tile::TovTilemap& map, uint32_t id, int32_t t, const std::string& where) {
        auto* tile = map.tileObjectOf(static_cast<int32_t>(id));
        ASSERT_TRUE(tile && tile->visible && tile->frame && tile->frame->frame) << where;
        const auto& rect = *tile->frame->frame;
        const auto& pixels = *map.graphic->bitmap;
        EXPECT_EQ(pixels.getPixel32(static_cast<int>(rect.x), static_cast<int>(rect.y)), 0xFF000000u) << where;
        EXPECT_EQ(pixels.getPixel32(static_cast<int>(rect.x) + 1, static_cast<int>(rect.y) + 1),
                  testsupport::tileColour(t))
            << where;
    }
    // The picture's colour at the middle of cell (column, row) of a map drawn from the camera's
    // top-left corner (two window pixels a logical one).
    uint32_t cellPixel(int column, int row) const { return pixel(column * 32 + 16, row * 32 + 16); }
};

}  // namespace

// Every shape loads, every tile map holds the tile objects of its cells' tiles already (so that no
// frame makes them), and a cell of a tile map's own tile set shows that tile of its sheet.
TEST_F(LevelLoading, RealLevelShapesLoadAndShowTheirTiles) {
    for (const auto& shape : testsupport::realLevelShapes()) {
        assets->images.clear();
        assets->setLevel(shape);
        ASSERT_TRUE(load(assets->texts["assets/maps/level.tmx"])) << shape.name << ": " << error;
        const auto maps = tileMaps();
        ASSERT_EQ(maps.size(), static_cast<size_t>(shape.layers)) << shape.name;
        const auto cells = testsupport::layersOf(shape);
        for (size_t i = 0; i < maps.size(); ++i) {
            auto& map = *maps[i];
            const auto& ids =
                static_cast<tovrina::addons::editors::tiled::TiledTileLayer&>(*level->layers[i]).get_tileArray();
            // One tile object for each distinct value the cells hold that has a tile index.
            std::set<int32_t> held;
            for (const int32_t v : ids)
                if (v >= 0 && static_cast<size_t>(v) < map._tileObjects.size()) held.insert(v);
            EXPECT_EQ(map._tileObjects.madeCount(), held.size()) << shape.name << ", layer " << i;
            const TileSetShape& set = shape.sets[cells[i].set];
            int checked = 0;
            for (size_t c = 0; c < cells[i].ids.size() && checked < 40; c += 97) {
                const uint32_t id = cells[i].ids[c];
                if (id < static_cast<uint32_t>(set.firstGid) || id >= static_cast<uint32_t>(set.firstGid + set.tiles))
                    continue;
                expectShowsTile(map, id, static_cast<int32_t>(id) - set.firstGid,
                                shape.name + ", layer " + std::to_string(i) + ", cell " + std::to_string(c));
                ++checked;
            }
            EXPECT_GT(checked, 0) << shape.name << ", layer " << i;
        }
        level.reset();
        TovG::bitmap->clearCache();
    }
}

// A sheet with a margin around it and spacing between its tiles (as many free sheets are laid out)
// is cut tile by tile where its tile set says; a packed sheet is cut whole.
TEST_F(LevelLoading, ASheetIsCutAsItsTileSetLaysItOut) {
    const std::vector<TileSetShape> sets = {
        {1, 12, 4, 1, 1},   // margin 1, spacing 1
        {13, 12, 4, 0, 2},  // spacing 2, no margin
        {25, 12, 4, 3, 0},  // margin 3, packed inside it
        {37, 12, 4, 0, 0},  // packed
    };
    assets->setSheets(sets);
    std::vector<LayerCells> layers;
    for (size_t k = 0; k < sets.size(); ++k) {
        LayerCells layer{k, {}};
        for (int32_t t = 0; t < 12; ++t) layer.ids.push_back(static_cast<uint32_t>(sets[k].firstGid + t));
        layers.push_back(layer);
    }
    ASSERT_TRUE(load(testsupport::levelTextOf(4, 3, sets, layers))) << error;
    const auto maps = tileMaps();
    ASSERT_EQ(maps.size(), sets.size());
    for (size_t k = 0; k < sets.size(); ++k) {
        ASSERT_TRUE(maps[k]->frames) << "set " << k;
        EXPECT_EQ(maps[k]->frames->frames.size(), 12u) << "set " << k;
        for (int32_t t = 0; t < 12; ++t)
            expectShowsTile(*maps[k], static_cast<uint32_t>(sets[k].firstGid + t), t,
                            "set " + std::to_string(k) + ", tile " + std::to_string(t));
    }
}

// A sheet of 512 x 17,024 pixels (34,048 tiles) is within the decoder's budget of pixels though one
// side is over 16,384: it decodes, and its last tiles are drawn on both render paths.
TEST_F(LevelLoading, ATallSheetDecodesAndDrawsOnBothRenderPaths) {
    const TileSetShape tall{1, 34048, 32};
    ASSERT_EQ(tall.imageHeight(), 17024);
    const auto png = platform::render::PngCodec::encode(*testsupport::sheetOf(tall));
    assets->images["assets/maps/s0.png"] = platform::render::PngCodec::decode(png.data(), png.size());
    ASSERT_TRUE(assets->images["assets/maps/s0.png"]);
    // 15 x 16 cells, one screen, holding the last 240 tiles of the sheet.
    LayerCells layer{0, {}};
    for (int32_t c = 0; c < 15 * 16; ++c) layer.ids.push_back(static_cast<uint32_t>(34048 - 240 + 1 + c));
    const std::string text = testsupport::levelTextOf(15, 16, {tall}, {layer});
    for (bool tilePath : {true, false}) {
        // Each path through a camera, and a level, made on it: the picture shows only what it draws.
        TovG::renderTile = tilePath;
        TovG::renderBlit = !tilePath;
        TovG::cameras->reset(std::make_shared<tovrina::TovCamera>(0, 0, TovG::width, TovG::height));
        TovG::get_state()->clear();
        ASSERT_TRUE(load(text)) << error;
        for (const auto& group : {level->backgroundTiles, level->foregroundTiles, level->collidableTileLayers})
            add(group);
        frame();
        for (int c = 0; c < 15 * 16; c += 7)
            EXPECT_EQ(cellPixel(c % 15, c / 15), testsupport::tileColour(34048 - 240 + c))
                << (tilePath ? "tile path" : "blit path") << ", cell " << c;
    }
}

// A tile set at a first id far past 65,537 over a large sheet loads, and of its indices only those
// its cells hold have tile objects.
TEST_F(LevelLoading, ATileSetAtAHighFirstIdLoads) {
    const std::vector<TileSetShape> sets = {{100000, 4096, 64}};
    assets->setSheets(sets);
    LayerCells layer{0, {100000, 104095, 0, 102000}};
    ASSERT_TRUE(load(testsupport::levelTextOf(2, 2, sets, {layer}))) << error;
    auto& map = *tileMaps().at(0);
    EXPECT_EQ(map._tileObjects.size(), 104096u);
    EXPECT_EQ(map._tileObjects.madeCount(), 4u);  // the cells' three tiles and index 0
    expectShowsTile(map, 100000, 0, "first tile");
    expectShowsTile(map, 104095, 4095, "last tile");
    expectShowsTile(map, 102000, 2000, "a tile between");
}

// A sheet that is missing, or does not decode, leaves its tile maps empty, and the trace
// output says which image and why, once per image; an image collection likewise, once.
TEST_F(LevelLoading, AMissingOrUndecodableSheetIsTracedOncePerImage) {
    const std::vector<TileSetShape> sets = {{1, 4, 4}, {5, 4, 4}, {9, 4, 4}};
    assets->setSheets(sets);
    assets->images.erase("assets/maps/s0.png");      // missing
    assets->images["assets/maps/s1.png"] = nullptr;  // there, but gives no image
    const std::vector<LayerCells> layers = {{0, {1, 2}}, {0, {3, 4}}, {1, {5, 6}}, {1, {7, 8}}, {2, {9, 10}}};
    // And an image collection, which has no sheet, after the sets.
    std::string text = testsupport::levelTextOf(2, 1, sets, layers);
    text.insert(text.find("</map>"),
                " <tileset firstgid=\"20\" name=\"c\" tilewidth=\"16\" tileheight=\"16\"><tile id=\"0\"><image "
                "width=\"16\" height=\"16\" source=\"a.png\"/></tile></tileset>\n <layer name=\"coll\" width=\"2\" "
                "height=\"1\"><properties><property name=\"set\" value=\"c\"/></properties><data "
                "encoding=\"csv\">20,20</data></layer>\n");
    ASSERT_TRUE(load(text)) << error;
    const auto maps = tileMaps();
    ASSERT_EQ(maps.size(), 6u);
    for (size_t i : {0, 1, 2, 3, 5}) EXPECT_FALSE(maps[i]->frames) << "layer " << i;
    EXPECT_TRUE(maps[4]->frames);
    std::vector<std::string> sheetLines;
    for (const auto& line : traced)
        if (line.find("Tile s") != std::string::npos) sheetLines.push_back(line);
    ASSERT_EQ(sheetLines.size(), 3u);
    EXPECT_NE(sheetLines[2].find("Tile set c is a collection of images: its tiles are not drawn"), std::string::npos)
        << sheetLines[2];
    EXPECT_NE(
        sheetLines[0].find("Tile sheet level:assets/maps/s0.png is missing: the tiles of tile set s0 are not drawn"),
        std::string::npos)
        << sheetLines[0];
    EXPECT_NE(sheetLines[1].find(
                  "Tile sheet level:assets/maps/s1.png does not decode: the tiles of tile set s1 are not drawn"),
              std::string::npos)
        << sheetLines[1];
}

// A tile-set file in a folder beside the maps' ("../sets/outdoor.tsx") is read from there: the map's
// folder is where the level's paths start.
TEST_F(LevelLoading, AnExternalTileSetBesideTheMapsFolderIsRead) {
    assets->texts["assets/sets/outdoor.tsx"] =
        "<?xml version=\"1.0\"?>\n<tileset name=\"outdoor\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"8\" "
        "columns=\"4\"><image source=\"../maps/s0.png\" width=\"64\" height=\"32\"/></tileset>\n";
    assets->setSheets({{1, 8, 4}});
    const std::string text =
        "<map width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" "
        "source=\"../sets/outdoor.tsx\"/><layer name=\"l\" width=\"2\" height=\"1\"><properties><property "
        "name=\"set\" value=\"outdoor\"/></properties><data encoding=\"csv\">3,8</data></layer></map>";
    ASSERT_TRUE(load(text)) << error;
    ASSERT_TRUE(level->getTileSet("outdoor"));
    auto& map = *tileMaps().at(0);
    expectShowsTile(map, 3, 2, "tile 3");
    expectShowsTile(map, 8, 7, "tile 8");
}

// A margin or spacing that no sheet has: a negative one counts as none (the sheet is packed) and one
// at the 32-bit limit leaves one tile a row, never a position past the limit.
TEST_F(LevelLoading, AnyMarginAndSpacingCutsTheSheetWithinItsPixels) {
    assets->setSheets({{1, 8, 4}});
    auto level = [](const std::string& attributes) {
        return "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"s0\" " +
               attributes +
               "><image source=\"s0.png\"/></tileset><layer name=\"l\" width=\"1\" height=\"1\"><properties><property "
               "name=\"set\" value=\"s0\"/></properties><data encoding=\"csv\">1</data></layer></map>";
    };
    ASSERT_TRUE(load(level("tilewidth=\"16\" tileheight=\"16\" margin=\"-5\" spacing=\"-3\""))) << error;
    EXPECT_EQ(tileMaps().at(0)->frames->frames.size(), 8u);
    expectShowsTile(*tileMaps().at(0), 1, 0, "a negative margin and spacing");
    ASSERT_TRUE(load(level("tilewidth=\"1\" tileheight=\"1\" spacing=\"2147483647\""))) << error;
    EXPECT_EQ(tileMaps().at(0)->frames->frames.size(), 1u);
}

// A tile set without a tile size has no tiles to cut: its sheet is not cut (into frames of border
// alone) and the trace says so; its tile maps draw nothing.
TEST_F(LevelLoading, ATileSetWithoutATileSizeIsNotCut) {
    assets->setSheets({{1, 8, 4}});
    const std::string text =
        "<map width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"s0\" "
        "tileheight=\"16\"><image source=\"s0.png\" width=\"64\" height=\"32\"/></tileset><layer name=\"l\" "
        "width=\"2\" height=\"1\"><properties><property name=\"set\" value=\"s0\"/></properties><data "
        "encoding=\"csv\">1,2</data></layer></map>";
    ASSERT_TRUE(load(text)) << error;
    EXPECT_FALSE(tileMaps().at(0)->frames);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("Tile sheet level:assets/maps/s0.png is not cut: tile set s0 gives no tile size"),
              std::string::npos)
        << traced[0];
}

// Only the bordered copy of a sheet is drawn: the image leaves the bitmap cache once cut, unless it
// was there before the level was loaded.
TEST_F(LevelLoading, TheSheetLeavesTheCacheOnceCut) {
    const std::string image = "level:assets/maps/s0.png";
    assets->setSheets({{1, 8, 4}});
    const std::string text = testsupport::levelTextOf(2, 1, {{1, 8, 4}}, {{0, {1, 2}}});
    ASSERT_TRUE(load(text)) << error;
    EXPECT_FALSE(TovG::bitmap->get(image));
    EXPECT_TRUE(tileMaps().at(0)->frames);
    level.reset();
    TovG::bitmap->clearCache();
    auto held = TovG::bitmap->add(image);
    ASSERT_TRUE(held);
    ASSERT_TRUE(load(text)) << error;
    EXPECT_EQ(TovG::bitmap->get(image), held);
}

// A layer draws from the one tile set its "set" names: a cell holding another set's tile draws
// nothing, though that set's sheet is cut for its own layer.
TEST_F(LevelLoading, ALayerDrawsFromTheTileSetItsSetNames) {
    const std::vector<TileSetShape> sets = {{1, 4, 4}, {5, 4, 4}};
    assets->setSheets(sets);
    // One screen of 15 x 16 cells; the first layer holds one tile of its set and three of the other.
    std::vector<LayerCells> layers = {{0, std::vector<uint32_t>(15 * 16)}, {1, std::vector<uint32_t>(15 * 16)}};
    layers[0].ids[0] = 2, layers[0].ids[1] = 6, layers[0].ids[2] = 7, layers[0].ids[3] = 8, layers[1].ids[0] = 7;
    ASSERT_TRUE(load(testsupport::levelTextOf(15, 16, sets, layers))) << error;
    const auto maps = tileMaps();
    ASSERT_EQ(maps.size(), 2u);
    for (const auto& group : {level->backgroundTiles, level->foregroundTiles, level->collidableTileLayers}) add(group);
    maps[1]->set_visible(false);
    frame();
    EXPECT_EQ(cellPixel(0, 0), testsupport::tileColour(1));                               // tile 2 of s0
    for (int c = 1; c < 4; ++c) EXPECT_EQ(cellPixel(c, 0), 0xFF000000u) << "cell " << c;  // s1's: not drawn here
    maps[0]->set_visible(false);
    maps[1]->set_visible(true);
    frame();
    EXPECT_EQ(cellPixel(0, 0), testsupport::tileColour(2));  // tile 7 of s1, from its own layer
}

// Names from the map stay on their trace line: a line end in a tile set's name is escaped.
TEST_F(LevelLoading, ASheetLineQuotesTheMapsTextEscaped) {
    const std::string text =
        "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"a&#10;b\" "
        "tilewidth=\"16\" tileheight=\"16\"><image source=\"gone.png\"/></tileset><layer name=\"l\" width=\"1\" "
        "height=\"1\"><properties><property name=\"set\" value=\"a&#10;b\"/></properties><data "
        "encoding=\"csv\">1</data></layer></map>";
    ASSERT_TRUE(load(text)) << error;
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("the tiles of tile set a\\nb are not drawn"), std::string::npos) << traced[0];
    EXPECT_EQ(traced[0].find('\n'), std::string::npos);
}
