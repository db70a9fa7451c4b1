// Tile blocks: a transparent, solid, motionless sprite filled with random tiles from a sheet; its
// size grows to whole tiles, reloading clears it, a share of places stays empty, single tiles
// can be stamped over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/EngineStatics.h"
#include "tovrina/tile/TovTileblock.h"

using tovrina::tile::TovTileblock;

namespace {

struct Tileblock : testsupport::EngineStatics {
    // `count` tiles of 16 × 16 in one row; tile k is 0xFF0000k1 but for its right half when `halves`
    // (transparent there).
    static std::shared_ptr<platform::display::BitmapData> sheet(int count, bool halves = false, int tall = 16) {
        auto b = std::make_shared<platform::display::BitmapData>(count * 16, tall, true, 0);
        for (int k = 0; k < count; ++k)
            b->fillRect(platform::geom::Rectangle(k * 16, 0, halves ? 8 : 16, tall),
                        0xFF000000u | static_cast<uint32_t>(k * 16 + 1));
        return b;
    }
    static uint32_t at(TovTileblock& block, int x, int y) { return block.get_pixels()->getPixel32(x, y); }
    // The places (of 16 × 16) whose centre pixel is not transparent.
    static int filled(TovTileblock& block) {
        int count = 0;
        for (int y = 8; y < block.get_pixels()->get_height(); y += 16)
            for (int x = 8; x < block.get_pixels()->get_width(); x += 16)
                if (at(block, x, y) >> 24) ++count;
        return count;
    }
};

}  // namespace

TEST_F(Tileblock, ANewBlockIsATransparentSolidRectangleThatNeverMoves) {
    auto block = TovTileblock::create(10, 20, 50, 20);
    EXPECT_EQ(block->x, 10);
    EXPECT_EQ(block->y, 20);
    EXPECT_EQ(block->get_width(), 50);
    EXPECT_EQ(block->get_height(), 20);
    EXPECT_FALSE(block->active);
    EXPECT_TRUE(block->immovable);
    EXPECT_FALSE(block->moves);
    EXPECT_EQ(at(*block, 25, 10), 0u);
    // Its image is its own: another block of the same size does not share it.
    EXPECT_NE(TovTileblock::create(0, 0, 50, 20)->get_pixels(), block->get_pixels());
}

TEST_F(Tileblock, LoadingGrowsTheBlockToWholeTilesAndFillsItsPlaces) {
    auto block = TovTileblock::create(0, 0, 50, 20);
    EXPECT_EQ(block->loadTiles(sheet(4), 16, 16), block.get());
    EXPECT_EQ(block->get_width(), 64);
    EXPECT_EQ(block->get_height(), 32);
    EXPECT_EQ(block->get_pixels()->get_width(), 64);
    EXPECT_EQ(filled(*block), 4 * 2);  // no empties: every place shows a tile
    EXPECT_TRUE(block->dirty);

    // Reloading keeps a block of whole tiles as it is and clears it first: the new tiles' empty
    // halves are transparent again.
    const auto pixels = block->get_pixels();
    block->loadTiles(sheet(2, true), 16, 16);
    EXPECT_EQ(block->get_pixels(), pixels);
    EXPECT_EQ(block->get_width(), 64);
    for (int x : {12, 28, 44, 60}) EXPECT_EQ(at(*block, x, 8), 0u) << x;
    EXPECT_NE(at(*block, 4, 8), 0u);
}

TEST_F(Tileblock, TileSizesFromTheImage) {
    struct Sheet {
        int tiles;   // across
        int height;  // 16, or 48 for a tall strip of one column
        int expectedFrames;
    };
    // 48 × 16 with no size: as tall as the image, three tiles; 16 × 48: as wide, three tiles down.
    for (Sheet s : {Sheet{3, 16, 3}, Sheet{1, 48, 3}}) {
        auto block = TovTileblock::create(0, 0, 32, 32);
        block->loadTiles(sheet(s.tiles, false, s.height));
        ASSERT_TRUE(block->tileSprite);
        EXPECT_EQ(block->tileSprite->numFrames, s.expectedFrames);
        EXPECT_EQ(block->tileSprite->frameWidth, 16);
        EXPECT_EQ(block->tileSprite->frameHeight, 16);
    }
}

TEST_F(Tileblock, EmptiesLeaveTheirShareOfPlacesEmpty) {
    // Four tiles and twelve empties: each place is empty with the chance 12 / 16.
    auto block = TovTileblock::create(0, 0, 64 * 16, 64 * 16);
    block->loadTiles(sheet(4), 16, 16, 12);
    const double share = 1.0 - filled(*block) / (64.0 * 64.0);
    EXPECT_GT(share, 0.70);
    EXPECT_LT(share, 0.80);
}

TEST_F(Tileblock, NothingToLoadChangesNothing) {
    auto block = TovTileblock::create(0, 0, 50, 20);
    // Before any tiles: no tile to place.
    block->setTile(0, 0, 1);
    EXPECT_EQ(at(*block, 8, 8), 0u);
    EXPECT_EQ(block->loadTiles(std::nullopt), block.get());
    block->loadTiles(std::string("no/such/image.png"));
    EXPECT_FALSE(block->tileSprite);
    EXPECT_EQ(block->get_width(), 50);
}

TEST_F(Tileblock, SetTileStampsOneFrameOverAPlace) {
    auto block = TovTileblock::create(0, 0, 64, 32);
    block->loadTiles(sheet(4, true), 16, 16);  // every place filled, right halves transparent
    block->setTile(2, 1, 6);                   // frame 6 of 4 is frame 2
    EXPECT_EQ(at(*block, 2 * 16 + 4, 16 + 8), 0xFF000021u);
    EXPECT_EQ(at(*block, 2 * 16 + 12, 16 + 8), 0u);
    // Drawn over what is there, not cleared.
    block->setTile(2, 1, 1);
    EXPECT_EQ(at(*block, 2 * 16 + 4, 16 + 8), 0xFF000011u);

    block->destroy();
    EXPECT_FALSE(block->tileSprite);
}
