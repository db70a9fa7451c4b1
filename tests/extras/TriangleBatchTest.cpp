// Triangle batches: the layout addQuad writes, meshes joined and culled, and triangles drawn through
// the rasteriser's triangle path giving exactly what the quad path gives for the same rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "support/EngineStatics.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/graphics/tile/TovDrawTrianglesItem.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using platform::display::Sprite;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using tovrina::TovG;
using tovrina::graphics::frames::TovFrame;
using tovrina::graphics::frames::TovImageFrame;
using tovrina::graphics::tile::TovDrawTilesItem;
using tovrina::graphics::tile::TovDrawTrianglesItem;
using tovrina::graphics::tile::TovTilesheet;
using tovrina::math::TovPoint;
using tovrina::math::TovRect;

namespace {

// Checks triangle batches from three sides: the raw arrays that addQuad and addTriangles fill, the
// pixels they produce, and the way a camera opens, joins and reuses them. The array tests read an
// item directly and draw nothing. The pixel test sends one frame through a tile item and a
// triangle item, paints both sprites with picture() and compares the results. The numbered frame
// gives these tests known texture coordinates and a different colour for every texel.
class TriangleBatches : public testsupport::EngineStatics {
protected:
    void SetUp() override {
        // The base set-up runs first. The draw call counter is static, so it is zeroed here to
        // keep one test's calls out of the next one's count.
        EngineStatics::SetUp();
        TovTilesheet::_DRAWCALLS = 0;
    }

    // A 32x16 image whose pixel (x, y) is 0xFF00xxyy, cut to the frame (8, 4, 16, 8).
    static std::shared_ptr<TovFrame> numberedFrame() {
        auto b = std::make_shared<BitmapData>(32, 16, true, 0);
        // x stays below 32 and y below 16, so each fits its own byte and no two pixels share a
        // colour: pixel (9, 5) is 0xFF000905. A sample taken one texel off therefore changes the
        // picture.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 8) | y);
        return TovImageFrame::fromRectangle(b, TovRect::get(8, 4, 16, 8))->get_frame();
    }

    static std::shared_ptr<BitmapData> picture(const Sprite& canvas) {
        // The target starts fully transparent, so a pixel the canvas does not cover stays 0. The
        // count of drawn pixels in the pixel test relies on that.
        auto target = std::make_shared<BitmapData>(64, 48, true, 0);
        target->draw(canvas);
        return target;
    }
};

}  // namespace

TEST_F(TriangleBatches, QuadBecomesFourVerticesAndTwoTriangles) {
    auto frame = numberedFrame();
    TovDrawTrianglesItem item;
    item.colored = true;
    Matrix m(2, 0, 0, 2, 10, 20);
    item.addQuad(*frame, m);
    EXPECT_EQ(item.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Texture coordinates are fractions of the whole 32x16 image, not of the frame: the frame
    // spans 8 to 24 across and 4 to 12 down, which gives 0.25 to 0.75 both ways.
    const double l = 8.0 / 32, t = 4.0 / 16, r = 24.0 / 32, b = 12.0 / 16;
    EXPECT_EQ(item.uvtData, (std::vector<double>{l, t, r, t, r, b, l, b}));
    // The 16x8 frame doubled and moved to (10, 20) ends at 10 + 32 = 42 and 20 + 16 = 36. Corners
    // run clockwise from the top left, in the same order as the texture coordinates.
    EXPECT_EQ(item.vertices, (std::vector<double>{10, 20, 42, 20, 42, 36, 10, 36}));
    // Coloured without a transform: four opaque white vertices.
    EXPECT_EQ(item.colors, std::vector<int>(4, static_cast<int>(0xFFFFFFFFu)));
    // Only the multipliers matter here: red and blue stay full, green goes to 0, and alpha is 0.5
    // x 255 = 127.5, rounded up to 0x80.
    ColorTransform half(1, 0, 1, 0.5);
    item.addQuad(*frame, m, &half);
    // The second quad's indices are shifted by the four vertices already in the batch; without the
    // shift they would draw the first quad again.
    EXPECT_EQ(std::vector<int>(item.indices.begin() + 6, item.indices.end()), (std::vector<int>{4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(static_cast<uint32_t>(item.colors[4]), 0x80FF00FFu);
    EXPECT_EQ(item.get_numVertices(), 8);
    EXPECT_EQ(item.get_numTriangles(), 4);
    // The positions count array entries, not vertices or triangles: 8 vertices x 2 coordinates, 4
    // triangles x 3 indices, and one colour per vertex.
    EXPECT_EQ(item.verticesPosition, 16);
    EXPECT_EQ(item.indicesPosition, 12);
    EXPECT_EQ(item.colorsPosition, 8);
}

TEST_F(TriangleBatches, MeshesJoinMoveAndAreCulledAtTheViewEdge) {
    const std::vector<double> square{0, 0, 10, 0, 10, 10, 0, 10};
    const std::vector<int> twoTriangles{0, 1, 2, 2, 3, 0};
    const std::vector<double> uv{0, 0, 1, 0, 1, 1, 0, 1};
    TovDrawTrianglesItem item;
    item.colored = true;
    std::vector<int> oneColour{0x11223344};  // fewer colours than vertices: the rest uncoloured
    item.addTriangles(square, twoTriangles, uv, &oneColour);
    auto at = TovPoint::get(100, 50);
    item.addTriangles(square, twoTriangles, uv, &oneColour, at.get());
    EXPECT_EQ(std::vector<int>(item.indices.begin() + 6, item.indices.end()), (std::vector<int>{4, 5, 6, 6, 7, 4}));
    // Entry 8 is the x of vertex 4, 0 + 100, and entry 13 the y of vertex 6, 10 + 50. The position
    // is added to the vertices as they are copied in.
    EXPECT_EQ(item.vertices[8], 100);
    EXPECT_EQ(item.vertices[13], 60);
    EXPECT_EQ(item.colors, (std::vector<int>{0x11223344, -1, -1, -1, 0x11223344, -1, -1, -1}));

    // Boxes that only touch the view are outside it; a box that reaches one pixel in is kept.
    struct Case {
        double x, y;
        bool kept;
    };
    // The mesh is 10x10, so at x = -10 it ends exactly at 0 and at x = 240 it starts on the far
    // edge; both are dropped. At (-9, -9) it reaches to 1 and is kept.
    const Case cases[] = {{-10, 0, false}, {240, 0, false}, {0, 256, false}, {0, -10, false}, {-9, -9, true}};
    for (const auto& c : cases) {
        // The batch keeps growing through the loop, so the sizes are taken anew each time. A kept
        // mesh adds 4 x 2 coordinates and 6 indices; a culled one must leave both arrays as they
        // were.
        size_t before = item.vertices.size(), indices = item.indices.size();
        auto p = TovPoint::weak(c.x, c.y);
        item.addTriangles(square, twoTriangles, uv, &oneColour, p.get());
        EXPECT_EQ(item.vertices.size(), before + (c.kept ? 8 : 0)) << c.x << "," << c.y;
        EXPECT_EQ(item.indices.size(), indices + (c.kept ? 6 : 0)) << c.x << "," << c.y;
        EXPECT_EQ(item.bounds->x, c.x);  // the box of the mesh just given, kept or not
        EXPECT_EQ(TovPoint::get(), p);   // a weak position goes back to its pool
    }
    // The camera's own bounds cull against its view.
    auto view = TovRect::get(0, 0, 5, 5);
    size_t before = item.vertices.size();
    auto p = TovPoint::get(5, 0);
    // This box covers x from 5 to 15, well inside the view of the cases above, so only the 5x5
    // bounds passed here can reject it. It touches them at x = 5.
    item.addTriangles(square, twoTriangles, uv, nullptr, p.get(), view.get());
    EXPECT_EQ(item.vertices.size(), before);
}

TEST_F(TriangleBatches, InflateBoundsGrowsTheBoxToThePoint) {
    auto r = TovRect::get(10, 10, 5, 5);
    // The box runs from 10 to 15 both ways. The point (4, 20) pulls the left edge to 4, so the
    // width is 15 - 4 = 11, and pushes the bottom to 20, so the height is 10.
    TovDrawTrianglesItem::inflateBounds(*r, 4, 20);
    EXPECT_EQ((std::vector<double>{r->x, r->y, r->width, r->height}), (std::vector<double>{4, 10, 11, 10}));
}

TEST_F(TriangleBatches, TrianglePairDrawsPixelExactLikeTheQuadPath) {
    auto frame = numberedFrame();
    // Translations, integer scales, mirrors and quarter turns: where both paths sample exactly.
    const Matrix matrices[] = {Matrix(1, 0, 0, 1, 3, 5), Matrix(2, 0, 0, 2, 10, 4), Matrix(-2, 0, 0, 1, 50, 30),
                               Matrix(0, 2, -2, 0, 40, 2), Matrix(0, -1, 1, 0, 30, 40)};
    for (const auto& m : matrices) {
        for (bool colored : {false, true}) {
            // An uncoloured triangle batch carries no alpha either, so only the coloured one is tinted.
            ColorTransform tint(0.5, 1, 0.25, 0.75);
            const ColorTransform* transform = colored ? &tint : nullptr;
            Sprite quads, triangles;
            TovDrawTilesItem tiles;
            // The batch takes shared ownership of the graphic, while the frame hands out its
            // parent as a plain pointer, hence shared_from_this.
            tiles.graphics = frame->parent->shared_from_this();
            tiles.colored = colored;
            tiles.addQuad(*frame, m, transform);
            tiles.renderTo(quads.graphics, false);
            TovDrawTrianglesItem tris;
            tris.graphics = tiles.graphics;
            tris.colored = colored;
            tris.addQuad(*frame, m, transform);
            tris.renderTo(triangles.graphics, false);
            auto a = picture(quads), b = picture(triangles);
            int drawn = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    // ASSERT ends the test at the first differing pixel, so one wrong matrix does
                    // not report thousands of them.
                    ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << x << "," << y << " colored " << colored;
                    drawn += a->getPixel32(x, y) != 0;
                }
            // Two blank pictures would also be equal. The smallest result here is the unscaled
            // frame, 16 x 8 = 128 pixels, so fewer means that something was not drawn.
            EXPECT_GE(drawn, 16 * 8);
        }
    }
}

TEST_F(TriangleBatches, CameraBatchesTrianglesAndRecyclesThem) {
    auto frame = numberedFrame();
    auto* graphic = frame->parent;
    tovrina::TovCamera camera(0, 0, 64, 48);
    const std::vector<double> square{0, 0, 16, 0, 16, 8, 0, 8};
    const std::vector<int> indices{0, 1, 2, 2, 3, 0};
    // Half of the 32x16 image each way is 16x8, the size of the square, so the texture is drawn at
    // its own scale.
    const std::vector<double> uv{0, 0, 0.5, 0, 0.5, 0.5, 0, 0.5};
    camera.drawTriangles(graphic, square, indices, uv);
    // The temporary that holds the position lives until the end of this statement, so the plain
    // pointer stays valid during the call.
    camera.drawTriangles(graphic, square, indices, uv, nullptr, TovPoint::weak(20, 0).get());
    EXPECT_EQ(camera._headOfDrawStack, camera._headTriangles);  // one batch for both
    Matrix m;
    camera.drawPixels(frame, nullptr, frame->prepareMatrix(m));
    // Adding to the earlier triangle batch would paint these triangles beneath the quads drawn
    // after it. Paint order therefore needs a new batch, although graphic and settings are the
    // same.
    camera.drawTriangles(graphic, square, indices, uv);  // a quad batch in between: a new batch
    auto* first = static_cast<TovDrawTrianglesItem*>(camera._headOfDrawStack.get());
    EXPECT_EQ(first->get_numTriangles(), 4);
    EXPECT_NE(camera._headTriangles.get(), first);
    auto* plain = camera._headTriangles.get();
    EXPECT_EQ(camera.startTrianglesBatch(graphic), plain);
    auto* coloured = camera.startTrianglesBatch(graphic, false, true);  // another colouring: a new batch
    EXPECT_NE(coloured, plain);
    EXPECT_TRUE(coloured->colored);

    camera.canvas->graphics.clear();
    camera.render();
    EXPECT_EQ(TovTilesheet::_DRAWCALLS, 3);  // the empty coloured batch draws nothing

    camera.clearDrawStack();
    // The items used before held vertices, and one was coloured. What comes back must have lost
    // both, or old triangles would be drawn again in the next frame.
    auto* recycled = camera.startTrianglesBatch(graphic);
    EXPECT_TRUE(recycled->vertices.empty());  // reset empties the arrays
    EXPECT_EQ(recycled->verticesPosition, 0);
    EXPECT_FALSE(recycled->colored);
    camera.destroy();
}
