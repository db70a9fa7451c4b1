// The level loader's tile maps of one level hold at most 2048 x 2048 cells together. The layers' ids
// come through the reader, bounded for the whole map there; a copied layer builds its ids again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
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

}  // namespace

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
        assets->texts["assets/maps/level.tmx"] = c.level;
        std::string error;
        try {
            TesTiled level("bounds:assets/maps/level.tmx", nullptr);
            EXPECT_EQ(level.backgroundTiles->length, 2) << c.what;  // the layer and its copy
        } catch (const runtime::Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.what;
    }
}
