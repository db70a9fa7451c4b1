// What the level loader builds for one level is bounded by what it really costs, copies counted
// again: one budget charged with the bytes of its cells, tile maps, tile indices, the tile objects of
// the tiles its cells hold, the pixels and frames of its sheets and the quads a frame draws; and a
// bound on the number of tile maps. Each is checked before what would pass it is built.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "support/CountingAllocator.h"
#include "tile/TmxText.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tessik::TesTiled;
using tilext::LevelScene;

namespace {

using LevelBounds = LevelScene;

// One layer of `count` cells in a row holding the distinct ids 1 to count, all below the first id of
// the tile set "t" (above count), copied when asked: each id is a tile object of its own in each
// tile map.
std::string distinctTiles(int count, bool copied) {
    std::string cells;
    for (int i = 1; i <= count; ++i) cells += (i > 1 ? "," : "") + std::to_string(i);
    return "<map width=\"" + std::to_string(count) +
           "\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"" + std::to_string(count + 1) +
           "\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset><layer name=\"l\" "
           "width=\"" +
           std::to_string(count) + "\" height=\"1\"><properties><property name=\"set\" value=\"t\"/>" +
           (copied ? "<property name=\"copy\" value=\"shade\"/>" : "") + "</properties><data encoding=\"csv\">" +
           cells + "</data></layer></map>";
}

// A sheet of 16,384 tiles of 8 pixels.
const testsupport::TileSetShape kSheet{1, 16384, 128, 0, 0, 8};

// A sheet of 4 one-pixel tiles.
const testsupport::TileSetShape kOnePixelSheet{1, 4, 2, 0, 0, 1};

// `count` layers of one screen (240 x 256 cells) of one-pixel tiles, every cell filled.
std::string onePixelLayers(int count) {
    std::vector<testsupport::LayerCells> layers(static_cast<size_t>(count));
    for (auto& layer : layers) layer.ids.assign(240 * 256, 1);
    std::string text = testsupport::levelTextOf(240, 256, {kOnePixelSheet}, layers);
    const std::string mapTiles = "tilewidth=\"16\" tileheight=\"16\">";  // the map's, the first in the text
    return text.replace(text.find(mapTiles), mapTiles.size(), "tilewidth=\"1\" tileheight=\"1\">");
}

// One layer of one cell over the sheet "big.png" cut into tiles of `tile` pixels.
std::string overBigSheet(int tile) {
    const std::string size = std::to_string(tile);
    return "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"b\" "
           "tilewidth=\"" +
           size + "\" tileheight=\"" + size +
           "\"><image source=\"big.png\"/></tileset><layer name=\"l\" width=\"1\" height=\"1\"><properties>"
           "<property name=\"set\" value=\"b\"/></properties><data encoding=\"csv\">1</data></layer></map>";
}

}  // namespace

// Files of a few kilobytes that ask for much: layers over a high first tile id load and,
// with every cell drawn and collided, take little more than their text; thousands of layers are
// refused.
TEST_F(LevelBounds, HostileFilesLoadCheaplyOrAreRefused) {
    struct Case {
        const char* what;
        std::string level;
        std::string error;
        size_t tileMaps;
    };
    const Case cases[] = {
        {"40 layers over first id 65000", testsupport::smallLayersText(40, 65000, 65000, false), "", 40},
        {"20 copied layers over first id 65000", testsupport::smallLayersText(20, 65000, 65000, true), "", 40},
        {"one layer over first id 65533", testsupport::smallLayersText(1, 65533, 65533, false), "", 1},
        {"256 empty layers", testsupport::smallLayersText(256, 1, 0, false), "", 256},
        {"257 empty layers", testsupport::smallLayersText(257, 1, 0, false), "Level holds more than 256 tile maps", 0},
        {"20000 empty layers", testsupport::smallLayersText(20000, 1, 0, false), "Level holds more than 256 tile maps",
         0},
        {"129 copied empty layers", testsupport::smallLayersText(129, 1, 0, true),
         "Level holds more than 256 tile maps", 0},
    };
    for (const Case& c : cases) {
        const long long before = testsupport::allocatedBytes;
        EXPECT_EQ(load(c.level), c.error.empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(tileMaps().size(), c.tileMaps) << c.what;
        if (level) drawAndCollideEveryCell();
        // What a level allocates grows with its file (held as text and as a parsed document), not
        // with what the file asks for.
        const long long budget = (4ll << 20) + 8 * static_cast<long long>(c.level.size());
        EXPECT_LT(testsupport::allocatedBytes - before, budget) << c.what;
        level.reset();
        tovrina::TovG::get_state()->clear();
    }
}

// One budget for what a level takes: a level that would pass it is refused with an error that names
// the part whose charge overflowed, before that part is built.
TEST_F(LevelBounds, ALevelPastTheBudgetIsRefusedBeforeWhatWouldPassIt) {
    assets->images["assets/maps/big.png"] = std::make_shared<platform::display::BitmapData>(2048, 2048, true, 0);
    assets->setSheets({kOnePixelSheet});
    struct Case {
        const char* what;
        std::string level;
        std::string part;
    };
    const Case cases[] = {
        // Tiles of one pixel: a copy of 49 times the sheet's pixels (822 MB).
        {"a sheet whose bordered copy is too large", overBigSheet(1), "sheet pixels"},
        // Tiles of 2 pixels: 1,048,576 frames; the copy of 16 times the pixels fits.
        {"a sheet cut into too many frames", overBigSheet(2), "sheet frames"},
        {"a layer of 500,000 distinct tiles", distinctTiles(500000, false), "tile objects"},
        // 20 screens of one-pixel tiles, each drawn whole at every frame.
        {"20 layers of one-pixel tiles", onePixelLayers(20), "drawing"},
    };
    for (const Case& c : cases) {
        const long long before = testsupport::allocatedBytes;
        EXPECT_FALSE(load(c.level)) << c.what;
        EXPECT_EQ(error.rfind("Level takes more than 512 MiB: its " + c.part + " would bring it to ", 0), 0u)
            << c.what << ": " << error;
        // What the refused part would have taken is never allocated.
        EXPECT_LT(testsupport::allocatedBytes - before, 160ll << 20) << c.what;
        level.reset();
        tovrina::TovG::bitmap->clearCache();
    }
}

// What a level's charges say it takes is what it takes: with every cell drawn and collided, the heap
// grows by no more than the charges, and by not much less, so that no level is refused for what it
// does not take.
TEST_F(LevelBounds, ALevelTakesWhatItsBudgetIsCharged) {
    struct Case {
        const char* what;
        std::string level;
        testsupport::TileSetShape sheet;  // served as "s0.png"
    };
    std::vector<testsupport::LayerCells> big(1);
    big[0].ids.assign(size_t{1024} * 1024, 1);
    std::vector<testsupport::LayerCells> overSheet(4);
    for (size_t k = 0; k < overSheet.size(); ++k) overSheet[k].ids = {static_cast<uint32_t>(1 + k * 5000)};
    const Case cases[] = {
        {"a layer of 20,000 distinct tiles", distinctTiles(20000, false), kSheet},
        {"a layer of 1024 x 1024 cells", testsupport::levelTextOf(1024, 1024, {kSheet}, big), kSheet},
        {"4 layers over a sheet of 16,384 tiles", testsupport::levelTextOf(1, 1, {kSheet}, overSheet), kSheet},
        {"4 layers of one-pixel tiles", onePixelLayers(4), kOnePixelSheet},
        {"50 layers over first id 1,000,000", testsupport::smallLayersText(50, 1000000, 1000000, false), kSheet},
    };
    for (const Case& c : cases) {
        assets->setSheets({c.sheet});
        assets->texts["assets/maps/level.tmx"] = c.level;
        const long long start = testsupport::liveBytes;
        ASSERT_TRUE(load(c.level)) << c.what << ": " << error;
        drawAndCollideEveryCell();
        const long long grown = testsupport::liveBytes - start;
        const long long charged = level->budget().total();
        EXPECT_LE(grown, charged) << c.what;
        // A drawn cell's charge is the most its quad may keep (twice what it holds, in the two lists).
        EXPECT_GE(5 * grown / 2 + (1 << 20), charged) << c.what;
        level.reset();
        tovrina::TovG::get_state()->clear();
        tovrina::TovG::bitmap->clearCache();
    }
}
