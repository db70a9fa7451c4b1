// The drawable tile map in a running game: the block of cells that covers each camera, one quad per
// visible cell in one batch, buffers per camera, and cells turned into sprites.
#include <gtest/gtest.h>

#include "TilemapFixture.h"
#include "support/SpriteScene.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"

using namespace tilemaps;
using tovrina::TovCamera;
using tovrina::TovG;
using tovrina::graphics::tile::TovDrawTilesItem;

namespace {

struct TilemapDraw : testsupport::SpriteScene {
    // The camera's batches of the frame just drawn.
    static std::vector<TovDrawTilesItem*> batches(TovCamera& camera) {
        std::vector<TovDrawTilesItem*> found;
        for (auto* item = camera._headOfDrawStack.get(); item; item = item->next.get()) {
            if (auto* tiles = dynamic_cast<TovDrawTilesItem*>(item)) found.push_back(tiles);
        }
        return found;
    }
    // Quad k of a batch: tx, ty, then the frame's rectangle, then a, b, c, d.
    static const double* quad(const TovDrawTilesItem& batch, int k) {
        return batch.drawData.data() + k * (batch.colored ? 14 : 11);
    }
};

}  // namespace

TEST_F(TilemapDraw, TheBlockCoversTheCameraAndFollowsItsScroll) {
    auto map = add(load(std::vector<int32_t>(20 * 15, 1), 20, 15));
    frame();
    ASSERT_EQ(map->_buffers.size(), 1u);
    const auto& buffer = *map->_buffers[0];
    EXPECT_EQ(buffer.columns, 16);  // ⌈240 ÷ 16⌉ + 1, below 20
    EXPECT_EQ(buffer.rows, 15);     // ⌈256 ÷ 16⌉ + 1 = 17, capped at 15
    EXPECT_FALSE(buffer.dirty);

    camera()->scroll->set(100, 40);
    frame();
    EXPECT_EQ(buffer.x, 64);  // column ⌊100 ÷ 16⌋ = 6, bounded to 20 − 16 = 4
    EXPECT_EQ(buffer.y, 0);   // row 2, bounded to 15 − 15 = 0
    auto drawn = batches(*camera());
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0]->get_numTiles(), 16 * 15);
    // The first quad is cell (4, 0), drawn at its world position less the scroll.
    EXPECT_EQ(quad(*drawn[0], 0)[0], 4 * 16 - 100);
    EXPECT_EQ(quad(*drawn[0], 0)[1], -40);
    map->setDirty(false);
    EXPECT_TRUE(buffer.dirty);
}

TEST_F(TilemapDraw, OneQuadPerVisibleCellInOneBatch) {
    // 30 × 30 cells; the first row empty (tile 0 is not drawn).
    std::vector<int32_t> data(30 * 30, 2);
    for (int c = 0; c < 30; ++c) data[static_cast<size_t>(c)] = 0;
    auto map = add(load(data, 30, 30));
    frame();
    auto drawn = batches(*camera());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->get_numTiles(), 16 * (17 - 1));
    EXPECT_FALSE(drawn[0]->colored);
    // Seams hidden: every quad is one screen pixel wider (total scale 2: 1 + 1 / 32).
    EXPECT_EQ(quad(*drawn[0], 0)[6], 1.03125);
    EXPECT_EQ(quad(*drawn[0], 0)[9], 1.03125);
    // Tile 2 is the third frame of the sheet.
    EXPECT_EQ(quad(*drawn[0], 0)[2], 32);

    map->useScaleHack = false;
    map->set_color(static_cast<int32_t>(0xFFFFFFFFu));  // the whole value counts: opaque white is coloured
    frame();
    drawn = batches(*camera());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0]->colored);
    EXPECT_EQ(quad(*drawn[0], 0)[6], 1);
    for (int k = 10; k < 14; ++k) EXPECT_EQ(quad(*drawn[0], 0)[k], 1) << k;
}

TEST_F(TilemapDraw, BuffersByCameraPosition) {
    auto map = load(std::vector<int32_t>(40 * 40, 1), 40, 40);
    auto hidden = std::make_shared<TovCamera>(0, 0, 100, 100, 1);
    auto shown = std::make_shared<TovCamera>(0, 0, 100, 50, 1);
    hidden->set_visible(false);
    map->set_cameras(std::make_shared<tovrina::TovCameraList>(tovrina::TovCameraList{hidden, shown}));
    map->draw();
    ASSERT_EQ(map->_buffers.size(), 2u);
    EXPECT_FALSE(map->_buffers[0]);
    ASSERT_TRUE(map->_buffers[1]);
    EXPECT_EQ(map->_buffers[1]->columns, 8);
    EXPECT_EQ(map->_buffers[1]->rows, 5);

    // A resize keeps a buffer whose rows and columns still fit and replaces the others.
    auto kept = map->_buffers[1];
    map->onGameResize(0, 0);
    EXPECT_EQ(map->_buffers[1], kept);
    ASSERT_TRUE(map->_buffers[0]);
    shown->set_height(100);
    map->onGameResize(0, 0);
    EXPECT_NE(map->_buffers[1], kept);
    EXPECT_EQ(map->_buffers[1]->rows, 8);
    // Scaling the map recounts every buffer.
    map->scale->set(2, 2);
    EXPECT_EQ(map->_buffers[1]->columns, 5);
    EXPECT_EQ(map->get_width(), 40 * 32);
    map->updateBuffers();
    EXPECT_TRUE(map->_buffers.empty());
}

TEST_F(TilemapDraw, CellsTurnedIntoSprites) {
    std::vector<int32_t> data(5 * 5, 1);
    data[3 * 5 + 2] = 4;
    auto map = load(data, 5, 5);
    map->setPosition(10, 20);
    auto sprite = map->tileToSprite(2, 3);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->x, 10 + 32);
    EXPECT_EQ(sprite->y, 20 + 48);
    ASSERT_TRUE(sprite->frame);
    EXPECT_EQ(sprite->frame->frame->x, 64);  // the image of tile 4
    EXPECT_EQ(map->getTile(2, 3), 0);
    map->tileToSprite(1, 1, -1);
    EXPECT_EQ(map->getTile(1, 1), 1);
    // An empty cell (tile 0, not drawn) gives a sprite with an empty frame of the tile's size.
    auto empty = map->tileToSprite(2, 3);
    EXPECT_EQ(empty->frame->type, tovrina::graphics::frames::TovFrame::EMPTY);
    EXPECT_EQ(empty->frameWidth, 16);
}

namespace {
struct TilemapBlit : Statics {
    void SetUp() override {
        Statics::SetUp();
        TovG::renderTile = false;
        TovG::renderBlit = true;
    }
};
}  // namespace

TEST_F(TilemapBlit, TheBlockIsPaintedIntoTheCamerasBitmap) {
    // Tile k of the sheet is a solid colour; cell (c, r) holds tile (c + r) % 5 + 1.
    std::vector<int32_t> data(8 * 4);
    for (int i = 0; i < 32; ++i) data[static_cast<size_t>(i)] = (i % 8 + i / 8) % 5 + 1;
    auto map = load(data, 8, 4);
    auto camera = std::make_shared<TovCamera>(0, 0, 64, 32, 1);
    map->set_cameras(std::make_shared<tovrina::TovCameraList>(tovrina::TovCameraList{camera}));
    camera->scroll->set(20, 8);
    map->draw();
    ASSERT_TRUE(camera->buffer);
    auto colourOf = [](int tile) { return 0xFF000000u | static_cast<uint32_t>(tile * 16 + tile); };
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 64; x += 7) {
            int column = (x + 20) / 16, row = (y + 8) / 16;
            if (column >= 8 || row >= 4) continue;
            EXPECT_EQ(camera->buffer->getPixel32(x, y), colourOf((column + row) % 5 + 1)) << x << "," << y;
        }
    EXPECT_FALSE(map->_buffers[0]->dirty);
    EXPECT_EQ(map->_buffers[0]->pixels->get_width(), map->_buffers[0]->columns * 16);
}
