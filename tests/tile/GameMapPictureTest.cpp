// One screen of the game's first map, read by the map reader and drawn by tile maps the way the
// level loader builds them, against the map's own picture made by the asset tools.
#include <gtest/gtest.h>

#include "EmbeddedAssets.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "support/GoldenPicture.h"
#include "support/SpriteScene.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/tile/TovTilemap.h"

using namespace tovrina::addons::editors::tiled;
using tovrina::math::TovPoint;
using tovrina::tile::TovTilemap;

namespace {

struct GameMapPicture : testsupport::SpriteScene {
    void SetUp() override {
        SpriteScene::SetUp();
        platform::assets::Assets::initialize(std::make_shared<tilemaps::EmbeddedAssets>());
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        SpriteScene::TearDown();
    }
};

}  // namespace

TEST_F(GameMapPicture, OneScreenOfMapZero) {
    TiledMap map("assets/maps/0.tmx");
    auto tileset = map.getTileSet("t");
    ASSERT_TRUE(tileset);
    TovPoint size(tileset->tileWidth, tileset->tileHeight), spacing(2, 2), border(2, 2);
    auto frames = tovrina::graphics::frames::TovTileFrames::fromBitmapAddSpacesAndBorders(
        std::string("assets/maps/tiles.png"), size, &spacing, &border);
    ASSERT_TRUE(frames);
    for (const auto& layer : map.layers) {
        if (layer->type != TiledLayerType::TILE) continue;
        auto& tiles = static_cast<TiledTileLayer&>(*layer);
        auto tilemap = TovTilemap::create();
        tilemap->loadMapFromArray(tiles.get_tileArray(), map.width, map.height, frames, tileset->tileWidth,
                                  tileset->tileHeight, std::nullopt, tileset->firstGID, 1, 1);
        tilemap->useScaleHack = false;
        tilemap->set_visible(layer->visible && layer->opacity >= 1);
        add(tilemap);
    }
    // The village and the river, off the tile grid so that cells are cut at every edge; the game
    // hides the mouse cursor.
    camera()->scroll->set(24, 470);
    tovrina::TovG::mouse->set_visible(false);
    frame();

    // Every logical pixel is the map picture's pixel there, doubled.
    auto reference = platform::render::PngCodec::readFile(std::string(BRINDLE_SOURCE_DIR) + "/docs/maps/0.png");
    ASSERT_TRUE(reference);
    int differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 240; ++x) {
            uint32_t want = reference->getPixel32(24 + x, 470 + y);
            for (int k = 0; k < 4; ++k) differing += pixel(2 * x + k % 2, 2 * y + k / 2) != want;
        }
    EXPECT_EQ(differing, 0);
    const auto& picture = hb->picture();
    testsupport::expectGolden(picture.pixels.data(), picture.width, picture.height, "tilemap_map0_village.png");
}
