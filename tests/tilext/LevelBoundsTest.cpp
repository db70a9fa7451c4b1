// What the level loader builds for one level is bounded across its tile maps: at most 2048 x 2048
// cells, 256 tile maps and 65537 tile indices together, copies counted again. The layers' ids come
// through the reader, bounded for the whole map there; a copied layer builds its ids again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "support/CountingAllocator.h"
#include "support/EngineStatics.h"
#include "tessik/TesTiled.h"
#include "tile/EmbeddedAssets.h"
#include "tile/TmxText.h"

using tessik::TesTiled;

namespace {

struct LevelBounds : testsupport::EngineStatics {
    // The level's text beside the game's tile sheet, "assets/maps/tiles.png".
    std::shared_ptr<tilemaps::EmbeddedAssets> assets = std::make_shared<tilemaps::EmbeddedAssets>();
    void SetUp() override {
        EngineStatics::SetUp();
        platform::assets::Assets::registerLibrary("bounds", assets);
    }
    void TearDown() override {
        platform::assets::Assets::registerLibrary("bounds", nullptr);
        EngineStatics::TearDown();
    }
    // Loads the level from its text: the error that abandoned it ("" when it loaded), and the
    // background tile maps it built.
    std::string load(const std::string& text, int& tileMaps) {
        assets->texts["assets/maps/level.tmx"] = text;
        tileMaps = 0;
        try {
            TesTiled level("bounds:assets/maps/level.tmx", nullptr);
            tileMaps = level.backgroundTiles->length;
        } catch (const runtime::Error& e) {
            return e.what();
        }
        return "";
    }
};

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

// A 1 x 1 map over the game's tile sheet (38 tiles) from `firstId`, with `count` layers of one cell
// holding `id` (0, no tile, for an empty layer), each copied when asked.
std::string smallLayers(int count, int firstId, int id, bool copied) {
    std::string text = "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"" +
                       std::to_string(firstId) +
                       "\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset>";
    for (int i = 0; i < count; ++i) {
        text += "<layer name=\"l" + std::to_string(i) +
                "\" width=\"1\" height=\"1\"><properties><property name=\"set\" value=\"t\"/>" +
                (copied ? "<property name=\"copy\" value=\"shade\"/>" : "") + "</properties><data encoding=\"csv\">" +
                std::to_string(id) + "</data></layer>";
    }
    return text + "</map>";
}

}  // namespace

// A few kilobytes of layers over a high first tile id, or thousands of empty layers, would make the
// level take gigabytes: each such level loads, or is refused, within a budget that grows with the
// size of its file.
TEST_F(LevelBounds, ManySmallLayersAreRefusedOrLoadWithinABudget) {
    struct Case {
        const char* what;
        std::string level;
        std::string error;
    };
    const Case cases[] = {
        {"40 layers over first id 65000", smallLayers(40, 65000, 65000, false),
         "Level of 2 tile maps takes more than 65537 tile indices"},
        {"20 copied layers over first id 65000", smallLayers(20, 65000, 65000, true),
         "Level of 2 tile maps takes more than 65537 tile indices"},
        {"one layer of 65537 tile indices", smallLayers(1, 65499, 65536, false), ""},
        {"a copied layer of 32768 tile indices", smallLayers(1, 32730, 1, true), ""},
        {"a copied layer of 32769 tile indices", smallLayers(1, 32731, 1, true),
         "Level of 2 tile maps takes more than 65537 tile indices"},
        {"256 empty layers", smallLayers(256, 1, 0, false), ""},
        {"20000 empty layers", smallLayers(20000, 1, 0, false), "Level holds more than 256 tile maps"},
        {"129 copied empty layers", smallLayers(129, 1, 0, true), "Level holds more than 256 tile maps"},
    };
    for (const Case& c : cases) {
        const long long before = testsupport::allocatedBytes;
        int tileMaps = 0;
        EXPECT_EQ(load(c.level, tileMaps), c.error) << c.what;
        EXPECT_EQ(tileMaps > 0, c.error.empty()) << c.what;
        // What a level allocates grows with its file (held as text and as a parsed document), not
        // with what the file asks for: 1 MB for the first cases, 16 MB for 20000 layers (2.7 MB).
        const long long budget = (4ll << 20) + 8 * static_cast<long long>(c.level.size());
        EXPECT_LT(testsupport::allocatedBytes - before, budget) << c.what;
    }
}

TEST_F(LevelBounds, TheTileMapsOfALevelHoldAtMostTheBoundTogether) {
    struct Case {
        const char* what;
        std::string level;
        std::string error;
    };
    const Case cases[] = {
        {"a copied layer of 2048 x 1024", copiedLayer(2048, 1024), ""},
        {"a copied layer of 2048 x 2048", copiedLayer(2048, 2048),
         "Level of 2 tile maps holds more than 4194304 tiles"},
    };
    for (const Case& c : cases) {
        int tileMaps = 0;
        EXPECT_EQ(load(c.level, tileMaps), c.error) << c.what;
        EXPECT_EQ(tileMaps, c.error.empty() ? 2 : 0) << c.what;  // the layer and its copy
    }
}
