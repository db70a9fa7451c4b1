/*
 * Follows tiles from a batch item to the pixels on a canvas. addQuad appends a fixed-length record
 * of numbers to drawData and advances position; renderTo turns the filled part into one draw
 * command and raises the static _DRAWCALLS counter. The tests cover the record layout, when a
 * camera starts a new batch, the exact pixels produced, and the cases where nothing is drawn: an
 * empty batch, a destroyed graphic and the blit path.
 */
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/render/Compositor.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using platform::display::Sprite;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using tovrina::TovG;
using tovrina::graphics::tile::TovDrawTilesItem;
using tovrina::graphics::tile::TovTilesheet;
using namespace tovrina::graphics::frames;

namespace {
class DrawBatches : public EngineGraphics {
protected:
    void SetUp() override {
        EngineGraphics::SetUp();
        // The counter is static, so a count left by an earlier test would upset the exact
        // comparisons.
        TovTilesheet::_DRAWCALLS = 0;
    }

    // Two 16x16 tiles side by side. Red holds x * 7 (at most 217) and blue y * 9 (at most 135), so
    // neither overflows its byte and no two pixels are alike.
    static std::shared_ptr<TovTileFrames> grid(const std::string& key) {
        auto b = std::make_shared<BitmapData>(32, 16, true, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x * 7) << 16) | static_cast<uint32_t>(y * 9));
        return TovTileFrames::fromGraphic(TovG::bitmap->add(b, false, key), tovrina::math::TovPoint::get(16, 16));
    }
};
}  // namespace

TEST_F(DrawBatches, RecordLayoutAndCounts) {
    auto g = grid("a");
    TovDrawTilesItem plain;
    Matrix m(2, 0, 0, 2, 5, 6);
    plain.addQuad(*g->getByIndex(1), m);
    // drawData may be longer than the filled part, so only the first position values are compared:
    // tx and ty, the frame's x, y, width and height, then a, b, c, d and a final 1.
    EXPECT_EQ(std::vector<double>(plain.drawData.begin(), plain.drawData.begin() + plain.position),
              (std::vector<double>{5, 6, 16, 0, 16, 16, 2, 0, 0, 2, 1}));
    TovDrawTilesItem colored;
    colored.colored = true;
    ColorTransform ct(0.5, 0.25, 0.75, 0.8);
    colored.addQuad(*g->getByIndex(0), m, &ct);
    colored.addQuad(*g->getByIndex(0), m);  // no transform: still 14 values, so later records stay aligned
    colored.addQuad(*g->getByIndex(0), m, &ct);
    // Three records of 14 values, with the colour multipliers starting at index 10 of a record.
    // Index 24 is 14 + 10, the red of the second record, and 28 + 11 is the green of the third.
    ASSERT_EQ(colored.position, 42);
    EXPECT_EQ(colored.drawData[10], 0.5);
    EXPECT_EQ(colored.drawData[13], 0.8);
    EXPECT_EQ(colored.drawData[24], 1.0);
    EXPECT_EQ(colored.drawData[28 + 11], 0.25);
    EXPECT_EQ(colored.get_numTiles(), 3);
    EXPECT_EQ(colored.get_numVertices(), 12);
    colored.reset();
    EXPECT_EQ(colored.position, 0);
    EXPECT_EQ(colored.drawData[10], 0.5);  // kept, overwritten from index 0 next time
    EXPECT_EQ(tovrina::graphics::tile::TovDrawBaseItem::blendToInt(platform::display::BlendMode::SUBTRACT) | 0x38,
              0x80038);
    EXPECT_EQ(tovrina::graphics::tile::TovDrawBaseItem::blendToInt(platform::display::BlendMode::LIGHTEN), 0);
}

TEST_F(DrawBatches, OneDrawCallPerBatch) {
    auto a = grid("A"), b = grid("B");
    TovG::width = 240;
    TovG::height = 256;
    tovrina::TovCamera camera;  // only the newest batch grows, and only for the same graphic and state
    // A, B, A needs three calls, since the second A cannot rejoin the first batch without being
    // drawn before B. A, A, A fits in one.
    for (auto order : {std::vector<std::shared_ptr<TovFrame>>{a->getByIndex(0), b->getByIndex(0), a->getByIndex(1)},
                       std::vector<std::shared_ptr<TovFrame>>{a->getByIndex(0), a->getByIndex(1), a->getByIndex(0)}}) {
        TovTilesheet::_DRAWCALLS = 0;
        camera.clearDrawStack();
        camera.canvas->graphics.clear();
        for (const auto& f : order) {
            Matrix m;
            camera.drawPixels(f, nullptr, f->prepareMatrix(m));
        }
        camera.render();
        EXPECT_EQ(TovTilesheet::_DRAWCALLS, order[1]->parent == order[0]->parent ? 1 : 3);
        EXPECT_EQ(camera.canvas->graphics.commandCount(), static_cast<size_t>(TovTilesheet::_DRAWCALLS));
    }
    camera.destroy();
    Sprite canvas;
    TovDrawTilesItem empty;
    empty.graphics = a->parent->shared_from_this();
    empty.renderTo(canvas.graphics, false);
    // The 1 is left from the last pass of the loop; the empty item adds no call although it has a
    // graphic.
    EXPECT_EQ(TovTilesheet::_DRAWCALLS, 1);  // nothing added, nothing drawn
}

TEST_F(DrawBatches, TilesReachTheCanvasPixelExactAtScaleTwo) {
    auto g = grid("sheet");
    Sprite canvas;
    TovDrawTilesItem item;
    item.graphics = g->getByIndex(1)->parent->shared_from_this();
    // The tile is 16 wide, so u -> 2u + 10 fills columns 10 to 41 and the mirrored u -> 74 - 2u
    // fills 42 to 73: the two meet without gap or overlap.
    Matrix m(2, 0, 0, 2, 10, 4);
    item.addQuad(*g->getByIndex(1), m);
    Matrix flip(-2, 0, 0, 2, 74, 4);  // mirrored, right next to it
    item.addQuad(*g->getByIndex(1), flip);
    item.renderTo(canvas.graphics, false);
    BitmapData target(80, 40, false, 0xFF000000);
    platform::render::Compositor::renderObject(canvas, target.surface(), platform::render::Clip::box(0, 0, 80, 40), {},
                                               {}, platform::render::Blend::Normal, false);
    auto& src = *g->parent->bitmap;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Integer halving gives a 2x2 block of target pixels one source pixel. The tile starts
            // at sheet column 16, and its mirrored copy reads back from column 31.
            ASSERT_EQ(target.getPixel32(10 + x, 4 + y), src.getPixel32(16 + x / 2, y / 2));
            ASSERT_EQ(target.getPixel32(42 + x, 4 + y), src.getPixel32(31 - x / 2, y / 2));
        }
}

TEST_F(DrawBatches, GraphicDestroyedWhileStillDrawnDrawsNothing) {
    auto g = grid("gone");
    auto frame = g->getByIndex(0);
    // This pointer and frame keep both objects in memory after the cache is cleared, so using them
    // below is still valid C++.
    auto graphic = frame->parent->shared_from_this();
    TovDrawTilesItem item;
    item.graphics = graphic;
    Matrix m;
    item.addQuad(*frame, m);
    TovG::bitmap->clearCache();  // a state switch while a batch still points at the graphic
    Sprite canvas;
    item.renderTo(canvas.graphics, false);
    EXPECT_EQ(canvas.graphics.commandCount(), 0u);
    item.reset();
    item.addQuad(*frame, m);  // the frame was destroyed with its graphic: nothing is added
    EXPECT_EQ(item.position, 0);
}

TEST_F(DrawBatches, FlushFlagsSmoothingAndTheBlitPath) {
    auto g = grid("flags");
    TovDrawTilesItem item;
    item.graphics = g->getByIndex(0)->parent->shared_from_this();
    item.blending = tovrina::graphics::tile::TovDrawBaseItem::blendToInt(platform::display::BlendMode::SUBTRACT);
    Matrix m;
    for (int i = 0; i < 3; ++i) item.addQuad(*g->getByIndex(i % 2), m);
    EXPECT_EQ(item.get_numTiles(), 3);
    EXPECT_EQ(item.get_numVertices(), 12);
    EXPECT_EQ(item.get_numTriangles(), 6);

    Sprite canvas;
    item.renderTo(canvas.graphics, true);  // the camera's antialiasing smooths a batch that did not ask
    ASSERT_EQ(canvas.graphics.commandCount(), 1u);
    const auto& cmd = canvas.graphics.commands()[0];
    EXPECT_EQ(cmd.flags, 0x80038);
    EXPECT_TRUE(cmd.smooth);
    // 3 tiles of 11 values, the record length without colour.
    EXPECT_EQ(cmd.count, 33u);

    // The setting is static; the fixture's SetUp turns it on again for the next test.
    TovG::renderTile = false;  // the blit path draws batches not at all
    item.renderTo(canvas.graphics, false);
    EXPECT_EQ(canvas.graphics.commandCount(), 1u);
    EXPECT_EQ(TovTilesheet::_DRAWCALLS, 1);
}
