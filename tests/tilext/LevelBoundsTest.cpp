// What the level loader builds for one level is bounded by what it really costs, copies counted
// again: tile maps, cells, tile indices, the distinct tiles the cells hold (each a tile object), and
// the frames and pixels of its tile sheets. Each bound is checked before what would pass it is built.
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

// A 2048 x 2048 map with one layer of `width` x `height` empty cells as zlib data, copied.
std::string copiedLayer(int width, int height) {
    const std::string data = tmx::base64(tmx::deflate(std::vector<uint8_t>(size_t(width) * height * 4, 0)));
    return "<map width=\"2048\" height=\"2048\" tilewidth=\"16\" tileheight=\"16\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/>"
           "</tileset><layer name=\"l\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"><properties><property name=\"set\" value=\"t\"/><property name=\"copy\" value=\"shade\"/>"
           "</properties><data encoding=\"base64\" compression=\"zlib\">" +
           data + "</data></layer></map>";
}

// One layer of `count` cells in a row holding the distinct ids 1 to count, all below the first id of
// the tile set "t" (70000), copied when asked: each id is a tile object of its own in each tile map.
std::string distinctTiles(int count, bool copied) {
    std::string cells;
    for (int i = 1; i <= count; ++i) cells += (i > 1 ? "," : "") + std::to_string(i);
    return "<map width=\"" + std::to_string(count) +
           "\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"70000\" name=\"t\" "
           "tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset><layer name=\"l\" width=\"" +
           std::to_string(count) + "\" height=\"1\"><properties><property name=\"set\" value=\"t\"/>" +
           (copied ? "<property name=\"copy\" value=\"shade\"/>" : "") + "</properties><data encoding=\"csv\">" +
           cells + "</data></layer></map>";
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

// The files of a few kilobytes that asked for gigabytes: layers over a high first tile id load and,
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

// Each bound: a level at it loads, one just past it is refused with the error that names it.
TEST_F(LevelBounds, EachBoundIsCheckedBeforeWhatWouldPassIt) {
    constexpr int kLastIndex = 1 << 24;                                      // the tile indices a level may take
    constexpr int kRows = static_cast<int>(TesTiled::MAX_CELLS / 2 / 2048);  // rows of 2048 cells, copied
    assets->images["assets/maps/big.png"] = std::make_shared<platform::display::BitmapData>(2048, 2048, true, 0);
    struct Case {
        const char* what;
        std::string level;
        std::string error;
    };
    const Case cases[] = {
        {"a copied layer of half the cells", copiedLayer(2048, kRows), ""},
        {"a copied layer of one row more", copiedLayer(2048, kRows + 1),
         "Level of 2 tile maps holds more than " + std::to_string(TesTiled::MAX_CELLS) + " tiles"},
        {"a layer whose last tile index is the bound", testsupport::smallLayersText(1, kLastIndex - 38, 1, false), ""},
        {"a layer of one tile index more", testsupport::smallLayersText(1, kLastIndex - 37, 1, false),
         "Level of 1 tile maps takes more than 16777216 tile indices"},
        {"a copied layer of half the tile indices", testsupport::smallLayersText(1, kLastIndex / 2 - 38, 1, true), ""},
        {"a copied layer of one more", testsupport::smallLayersText(1, kLastIndex / 2 - 37, 1, true),
         "Level of 2 tile maps takes more than 16777216 tile indices"},
        {"a copied layer of 32768 distinct tiles", distinctTiles(32768, true), ""},
        {"a copied layer of 32769 distinct tiles", distinctTiles(32769, true),
         "Level of 2 tile maps holds more than 65536 distinct tiles"},
        // A sheet of 2048 x 2048 pixels cut into tiles of 2 pixels: 16 times its pixels once bordered.
        {"a sheet whose bordered copy is too large", overBigSheet(2),
         "Level of 1 tile maps takes more than 50331648 pixels of tile sheets"},
        // Tiles of 5 pixels: 167,281 frames, 2.5 times the sheet's pixels.
        {"a sheet cut into too many tiles", overBigSheet(5),
         "Level of 1 tile maps cuts more than 81920 tiles from its sheets"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.level), c.error.empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        level.reset();
        tovrina::TovG::bitmap->clearCache();
    }
}
