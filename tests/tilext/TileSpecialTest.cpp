// Special tiles: the animation's timing and wrap, the flips and quarter turns in force, the slope
// map's hand-over (ids lowered by the starting index, frames installed, updates, release), and
// special cells drawn turned, mirrored and animated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SlopeFixture.h"
#include "support/EngineStatics.h"
#include "support/SpriteScene.h"
#include "tovrina/addons/tile/TovTileAnimation.h"
#include "tovrina/addons/tile/TovTileSpecial.h"
#include "tovrina/animation/TovAnimation.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"

using slopes::TovTilemapExt;
using tovrina::addons::tile::TovTileFrameParams;
using tovrina::addons::tile::TovTileSpecial;

namespace {

struct TileSpecial : testsupport::EngineStatics {};

// A special tile cycling through ids 4, 5, 6 at 10 steps per second.
std::shared_ptr<TovTileSpecial> cycling(bool looped = true) {
    auto tile = TovTileSpecial::create(4, false, false, TovTileSpecial::ROTATE_0);
    tile->addAnimation({4, 5, 6}, 10);
    tile->animation->looped = looped;
    return tile;
}

}  // namespace

TEST_F(TileSpecial, AnAnimationStepsWhenItsTimeIsOverTheDelayAndWraps) {
    for (bool looped : {true, false}) {  // the cycle never stops, looped or not
        auto tile = cycling(looped);
        std::vector<int32_t> ids;
        int firstAdvance = 0;
        for (int update = 1; update <= 24; ++update) {
            tile->update(1.0 / 60);
            if (!firstAdvance && tile->_currIndex == 1) {
                firstAdvance = update;
                EXPECT_NEAR(tile->_frameTimer, 1.0 / 60, 1e-9);
                EXPECT_EQ(tile->_lastIndex, 0);
            }
            ids.push_back(tile->currTileId);
        }
        EXPECT_EQ(firstAdvance, 7);
        EXPECT_EQ(ids[5], 4);
        EXPECT_EQ(ids[6], 5);
        EXPECT_EQ(ids[12], 6);
        EXPECT_EQ(ids[18], 4);  // after the last id, the first again
    }

    // One long update takes several steps: 0.35 s is three of 0.1 s, round to the start.
    auto tile = cycling();
    tile->update(0.35);
    EXPECT_EQ(tile->_currIndex, 0);
    EXPECT_EQ(tile->_lastIndex, 0);
    EXPECT_EQ(tile->currTileId, 4);
    EXPECT_NEAR(tile->_frameTimer, 0.05, 1e-9);

    // No frame rate: no step, and the tile keeps its id.
    auto still = TovTileSpecial::create(9, true, false, 0);
    still->addAnimation({1, 2}, 0);
    still->update(5);
    EXPECT_EQ(still->currTileId, 9);
    EXPECT_EQ(still->_currIndex, 0);
}

TEST_F(TileSpecial, TurnsAndFlipsInForce) {
    // The turn codes: 1 turns by 90 degrees, 2 by -90, anything else not at all (the frame's matrix
    // is (a, b, c, d) = (0, 1, -1, 0) for +90, (0, -1, 1, 0) for -90).
    auto map = slopes::slopeMap<TovTilemapExt>(slopes::Direction::NORTHWEST);
    struct Turn {
        int32_t rotate;
        double b;
    };
    for (Turn turn :
         {Turn{TovTileSpecial::ROTATE_90, 1}, Turn{TovTileSpecial::ROTATE_270, -1}, Turn{0, 0}, Turn{7, 0}}) {
        auto tile = TovTileSpecial::create(1, false, false, turn.rotate);
        tile->set_frames(map->frames);
        const auto& m = tile->getMatrix();
        EXPECT_EQ(m.b, turn.b) << turn.rotate;
        EXPECT_EQ(m.c, -turn.b) << turn.rotate;
        EXPECT_EQ(std::abs(m.a), turn.b == 0 ? 1 : 0) << turn.rotate;
    }
    // A tile that is only turned counts as flipped (and special).
    EXPECT_TRUE(TovTileSpecial::create(1, false, false, TovTileSpecial::ROTATE_90)->isFlipped());
    EXPECT_FALSE(TovTileSpecial::create(1, false, false, 0)->isSpecial());

    // Positions whose parameters are given use them instead of the tile's own flips and turn;
    // positions without keep the tile's.
    auto tile = TovTileSpecial::create(0, false, true, TovTileSpecial::ROTATE_90);
    tile->addAnimation(
        {0, 1}, 10,
        tovrina::addons::tile::TovTileAnimation::FramesData{TovTileFrameParams{true, false, 0}, std::nullopt});
    tile->set_frames(map->frames);
    tile->update(0);
    tile->getMatrix();
    EXPECT_TRUE(tile->_tmp_flipH);
    EXPECT_FALSE(tile->_tmp_flipV);
    EXPECT_EQ(tile->_tmp_rot, 0);
    EXPECT_EQ(tile->getMatrix().a, -1);  // mirrored, unturned
    tile->update(0.11);
    tile->getMatrix();
    EXPECT_FALSE(tile->_tmp_flipH);
    EXPECT_TRUE(tile->_tmp_flipV);
    EXPECT_EQ(tile->_tmp_rot, TovTileSpecial::ROTATE_90);
}

TEST_F(TileSpecial, AnimationFromASpriteAnimation) {
    auto frames = std::make_shared<std::vector<int>>(std::vector<int>{3, 1, 2});
    tovrina::animation::TovAnimation walk(nullptr, "walk", frames, 12, false);
    auto tile = TovTileSpecial::create(3, false, false, 0);
    tile->fromSpriteAnimation(walk);
    ASSERT_TRUE(tile->hasAnimation());
    EXPECT_EQ(tile->animation->name, "walk");
    EXPECT_EQ(tile->animation->frames, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(tile->animation->frameRate, 12);
    EXPECT_FALSE(tile->animation->looped);
    EXPECT_FALSE(tile->animation->framesData);
}

TEST_F(TileSpecial, TheMapLowersIdsByItsStartingIndexAndOwnsItsSpecialTiles) {
    auto map = TovTilemapExt::create();
    map->loadMapFromArray(std::vector<int32_t>(4, 1), 2, 2, slopes::sheet(8), 16, 16, std::nullopt, 1);
    auto turned = TovTileSpecial::create(5, false, false, TovTileSpecial::ROTATE_90);
    auto animated = TovTileSpecial::create(5, false, false, 0);
    animated->addAnimation({5, 6, 7}, 10);
    auto plain = TovTileSpecial::create(5, false, false, 0);
    auto past = TovTileSpecial::create(20, true, false, 0);
    map->setSpecialTiles({turned, nullptr, animated, plain, past});

    ASSERT_TRUE(map->_specialTiles);
    ASSERT_EQ(map->_specialTiles->size(), 5u);
    EXPECT_EQ((*map->_specialTiles)[0], turned);
    EXPECT_EQ((*map->_specialTiles)[1], nullptr);
    EXPECT_EQ((*map->_specialTiles)[3], nullptr);  // changes nothing: the cell stays plain
    EXPECT_EQ(turned->currTileId, 4);
    EXPECT_EQ(turned->currFrame, map->frames->frames[4]);
    EXPECT_EQ(animated->animation->frames, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(past->currFrame, nullptr);  // past the sheet

    // The map steps its animated tiles; new frames reach every special tile.
    map->update(0.11);
    EXPECT_EQ(animated->currTileId, 5);
    EXPECT_EQ(animated->currFrame, map->frames->frames[5]);
    auto otherSheet = TovTilemapExt::create();
    otherSheet->loadMapFromArray({1}, 1, 1, slopes::sheet(6), 16, 16);
    map->set_frames(otherSheet->frames);
    EXPECT_EQ(turned->frames, otherSheet->frames);
    EXPECT_EQ(turned->currFrame, otherSheet->frames->frames[4]);

    map->destroy();
    EXPECT_FALSE(map->_specialTiles);
    EXPECT_FALSE(turned->exists);
    EXPECT_FALSE(animated->animation);
    EXPECT_EQ(map->_slopePoint, nullptr);
}

// ---- drawing -------------------------------------------------------------------------------------

namespace {

struct SpecialTileDraw : testsupport::SpriteScene {};

}  // namespace

TEST_F(SpecialTileDraw, CellsAreDrawnTurnedMirroredAndAnimated) {
    // Two numbered 16 × 16 tiles; four cells in a row all showing tile index 1 (frame 0). Cell 1 is
    // turned by 90 degrees, cell 2 mirrored, cell 3 cycles to frame 1 after 0.1 s.
    add(TovTilemapExt::create());  // never loaded: draws nothing
    auto map = add(TovTilemapExt::create());
    map->loadMapFromArray({1, 1, 1, 1}, 4, 1, numbered(32, 16), 16, 16, std::nullopt, 1);
    auto turned = TovTileSpecial::create(1, false, false, TovTileSpecial::ROTATE_90);
    auto mirrored = TovTileSpecial::create(1, true, false, 0);
    auto animated = TovTileSpecial::create(1, false, false, 0);
    animated->addAnimation({1, 2}, 10);
    map->setSpecialTiles({nullptr, turned, mirrored, animated});
    frame();

    // The logical pixel (x, y) of the picture; a tile pixel (u, v) of frame f reads 0xFF00xxyy with
    // x = 16 f + u.
    auto at = [&](int x, int y) { return pixel(2 * x + 1, 2 * y + 1) & 0xFFFFFF; };
    auto source = [](int u, int v) { return static_cast<uint32_t>((u << 8) | v); };
    EXPECT_EQ(at(3, 5), source(3, 5));            // plain
    EXPECT_EQ(at(16 + 3, 5), source(5, 15 - 3));  // turned clockwise: (u, v) shows (v, 15 - u)
    EXPECT_EQ(at(32 + 3, 5), source(15 - 3, 5));  // mirrored
    EXPECT_EQ(at(48 + 3, 5), source(3, 5));       // the first id of its cycle

    for (int i = 0; i < 7; ++i) frame();  // past 0.1 s of updates
    EXPECT_EQ(at(48 + 3, 5), source(16 + 3, 5));
    ASSERT_EQ(map->_buffers.size(), 1u);
    EXPECT_EQ(map->_buffers[0]->columns, 4);
}

namespace {

struct SpecialTileBlit : testsupport::EngineStatics {
    void SetUp() override {
        EngineStatics::SetUp();
        tovrina::TovG::renderTile = false;
        tovrina::TovG::renderBlit = true;
    }
};

}  // namespace

TEST_F(SpecialTileBlit, TheBlockIsPaintedAtTheLoadedTileSizeWithSpecialCells) {
    // Cells show tile index 1 (frame 0 of a numbered sheet); cell 1 mirrored, cell 2 animated. The
    // map's scale plays no part in slope maps' drawing.
    auto map = TovTilemapExt::create();
    map->loadMapFromArray({1, 1, 1, 1}, 4, 1, testsupport::SpriteScene::numbered(32, 16), 16, 16, std::nullopt, 1);
    map->scale->set(2, 2);
    auto mirrored = TovTileSpecial::create(1, true, false, 0);
    auto animated = TovTileSpecial::create(1, false, false, 0);
    animated->addAnimation({1, 2}, 10);
    map->setSpecialTiles({nullptr, mirrored, animated});
    auto camera = std::make_shared<tovrina::TovCamera>(0, 0, 64, 16, 1);
    map->set_cameras(std::make_shared<tovrina::TovCameraList>(tovrina::TovCameraList{camera}));
    map->draw();
    ASSERT_TRUE(camera->buffer);
    auto at = [&](int x, int y) { return camera->buffer->getPixel32(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(3, 5), 0x0305u);
    EXPECT_EQ(at(16 + 3, 5), 0x0C05u);  // mirrored: column 15 - 3
    EXPECT_EQ(at(32 + 3, 5), 0x0305u);
    ASSERT_EQ(map->_buffers.size(), 1u);
    EXPECT_EQ(map->_buffers[0]->pixels->get_width(), 64);

    // A step of the animation marks the block for repainting.
    map->update(0.11);
    EXPECT_TRUE(animated->dirty);
    map->draw();
    EXPECT_EQ(at(32 + 3, 5), 0x1305u);
}
