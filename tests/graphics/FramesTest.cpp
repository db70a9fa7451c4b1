/*
 * Checks how frames are cut from a graphic, placed by matrices and painted back into bitmaps. A
 * frame pairs a region of the sheet with the size of its upright image, an offset and possibly a
 * stored turn or flip, and its matrices map the one to the other. The later tests cover the
 * image-frame and grid factories, which give back the same object for an equal cut, and the sheets
 * widened by spacing and borders.
 */
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include <vector>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFrameCollectionType.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovBitmapDataUtil.h"

using platform::display::BitmapData;
using platform::geom::Matrix;
using tovrina::TovG;
using tovrina::graphics::TovGraphic;
using tovrina::math::TovPoint;
using tovrina::math::TovRect;
using namespace tovrina::graphics::frames;

namespace {
class Frames : public EngineGraphics {
protected:
    // Same order as blitMatrix and tileMatrix, so the vectors can be compared directly, and
    // exactly.
    static std::vector<double> of(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
};
}  // namespace

TEST_F(Frames, MatricesOfTheExamples) {
    auto g = TovG::bitmap->add(sheet(64, 64), false, std::string("s"));
    auto upright = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("t"));
    auto f = upright->addAtlasFrame(TovRect::get(10, 20, 16, 8), TovPoint::get(16, 8), TovPoint::get(2, 3),
                                    std::string("a"));
    // blitMatrix starts from sheet coordinates, so it also takes off the region's corner: 2 - 10 =
    // -8 and 3 - 20 = -17. tileMatrix starts from the region itself and holds the offset alone.
    EXPECT_EQ(f->blitMatrix, (std::vector<double>{1, 0, 0, 1, -8, -17}));
    EXPECT_EQ(f->tileMatrix, (std::vector<double>{1, 0, 0, 1, 2, 3}));
    Matrix m;
    EXPECT_EQ(of(f->prepareMatrix(m)), f->tileMatrix);

    auto turned = upright->addAtlasFrame(TovRect::get(0, 0, 16, 8), TovPoint::get(8, 16), TovPoint::get(1, 2),
                                         std::string("b"), 90);
    // (u, v) goes to (9 - v, u + 2): the quarter turn puts the region at negative x, so its height
    // of 8 is added back, and then the offset (1, 2).
    EXPECT_EQ(turned->tileMatrix, (std::vector<double>{0, 1, -1, 0, 9, 2}));

    // Turn then mirror on a 16×8 source: the mirror spans the swapped width, 8.
    auto plain =
        upright->addAtlasFrame(TovRect::get(0, 0, 16, 8), TovPoint::get(16, 8), TovPoint::get(0, 0), std::string("c"));
    Matrix r;
    // The turn gives (8 - y, x), and mirroring in a width of 8 gives 8 - (8 - y) = y. Mirroring in
    // the unturned width of 16 would leave tx at 8.
    plain->rotateAndFlip(r, 90, true, false);
    EXPECT_EQ(of(r), (std::vector<double>{0, 1, 1, 0, 0, 0}));  // (x, y) -> (y, x): turn +90 then mirror in 8

    // A stored flip is undone only when the draw asks for the other flip.
    auto flipped = upright->addAtlasFrame(TovRect::get(0, 0, 16, 8), TovPoint::get(16, 8), TovPoint::get(0, 0),
                                          std::string("d"), 0, true);
    Matrix m1, m2;
    EXPECT_EQ(of(flipped->prepareMatrix(m1, 0, true)), flipped->tileMatrix);
    // The mirror spans the 16-wide image, x -> 16 - x, so column 0 lands in column 15.
    EXPECT_EQ(of(flipped->prepareMatrix(m2, 0, false)), (std::vector<double>{-1, 0, 0, 1, 16, 0}));
}

TEST_F(Frames, PaintTurnedFrameRestoresTheUprightImage) {
    auto src = sheet(8, 16);
    auto g = TovG::bitmap->add(src, false, std::string("turn"));
    auto c = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("t"));
    // Stored turned by +90: the 8×16 region holds a 16×8 upright image.
    auto f =
        c->addAtlasFrame(TovRect::get(0, 0, 8, 16), TovPoint::get(16, 8), TovPoint::get(0, 0), std::string("f"), 90);
    auto out = f->paint();
    ASSERT_EQ(out->get_width(), 16);
    ASSERT_EQ(out->get_height(), 8);
    Matrix m;
    f->prepareMatrix(m);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The tile matrix maps region (u, v) to upright (m.a·u + m.c·v + tx, ...): invert by search.
            bool found = false;
            // Centres are compared because a turn moves corners: the corner of region pixel (0, 0)
            // goes to x = 16, outside the image, but its centre goes to (15.5, 0.5), which is
            // pixel (15, 0). Halves are exact in a double, so == works here.
            for (int v = 0; v < 16 && !found; ++v)
                for (int u = 0; u < 8 && !found; ++u)
                    if (m.a * (u + 0.5) + m.c * (v + 0.5) + m.tx == x + 0.5 &&
                        m.b * (u + 0.5) + m.d * (v + 0.5) + m.ty == y + 0.5) {
                        ASSERT_EQ(out->getPixel32(x, y), src->getPixel32(u, v));
                        found = true;
                    }
            // Without this, a wrong matrix that matches no region pixel would skip the comparison
            // and pass.
            ASSERT_TRUE(found);
        }
    // An empty frame has no pixels to show, so the 8x4 asked for sets the painted size, not the
    // 4x4 sheet.
    auto empty = TovG::bitmap->add(sheet(4, 4))->getEmptyFrame(TovPoint::weak(8, 4));
    auto blank = empty->paint();
    EXPECT_EQ(blank->get_width(), 8);
    EXPECT_EQ(blank->getPixel32(1, 1), 0u);
}

TEST_F(Frames, ImageFramesAreReusedPerRegion) {
    auto g = TovG::bitmap->add(sheet(32, 16));
    auto whole = TovImageFrame::fromGraphic(g);
    EXPECT_EQ(TovImageFrame::fromGraphic(g), whole);
    auto part = TovImageFrame::fromGraphic(g, TovRect::get(0, 0, 8, 8));
    EXPECT_NE(part, whole);
    EXPECT_EQ(TovImageFrame::fromGraphic(g, TovRect::get(0, 0, 8, 8)), part);
    // A zero size reaches to the sheet's edge, and the call writes the size it found into the
    // caller's rectangle: 32 - 4 = 28 and 16 - 4 = 12.
    auto open = TovRect::get(4, 4, 0, 0);
    auto rest = TovImageFrame::fromGraphic(g, open);
    EXPECT_EQ(open->width, 28);
    EXPECT_EQ(open->height, 12);
    // Empty frames are matched by size, so the different corners do not matter.
    auto e1 = TovImageFrame::fromEmptyFrame(g, TovRect::get(5, 5, 10, 20));
    EXPECT_EQ(TovImageFrame::fromEmptyFrame(g, TovRect::get(0, 0, 10, 20)), e1);
    EXPECT_NE(TovImageFrame::findFrame(*g, *TovRect::get(0, 0, 32, 16)), e1);
}

TEST_F(Frames, GridsCutInRowOrderWithSpacing) {
    auto g = TovG::bitmap->add(sheet(64, 32));
    auto grid = TovTileFrames::fromGraphic(g, TovPoint::get(16, 16));
    ASSERT_EQ(grid->numRows, 2);
    ASSERT_EQ(grid->numCols, 4);
    // Row 1 times 4 columns plus column 1 is index 5.
    EXPECT_EQ(grid->getByTilePosition(1, 1), grid->getByIndex(5));
    EXPECT_EQ(grid->getByIndex(5)->frame->x, 16);
    EXPECT_EQ(grid->getByIndex(5)->frame->y, 16);
    EXPECT_EQ(TovTileFrames::fromGraphic(g, TovPoint::get(16, 16)), grid);
    EXPECT_NE(TovTileFrames::fromGraphic(g, TovPoint::get(16, 16), nullptr, TovPoint::get(1, 1)), grid);

    auto spaced = TovTileFrames::fromGraphic(TovG::bitmap->add(sheet(50, 16)), TovPoint::get(16, 16), nullptr,
                                             TovPoint::get(1, 1));
    ASSERT_EQ(spaced->numCols, 3);
    // Three tiles and two gaps fill 3 * 16 + 2 = 50, and the third tile starts at 2 * 17 = 34.
    EXPECT_EQ(spaced->getByIndex(2)->frame->x, 34);
    auto size = TovPoint::get(16.7, 16.2);
    auto floored = TovTileFrames::fromGraphic(TovG::bitmap->add(sheet(50, 16)), size);
    // The fractions are floored in the caller's own point, not in a copy.
    EXPECT_EQ(size->get_x(), 16);
    EXPECT_EQ(floored->numCols, 3);
}

TEST_F(Frames, MapLoaderSheetWithSpacingAndBorders) {
    // 608×16 sheet of 38 tiles, spacing 2, extruded border 2 (what the map loader asks for).
    auto src = sheet(608, 16);
    auto g = TovG::bitmap->add(src, false, std::string("tiles.png"));
    TovPoint size(16, 16), spacing(2, 2), border(2, 2);
    auto grid = TovTileFrames::fromBitmapAddSpacesAndBorders(g, size, &spacing, &border);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->get_numFrames(), 38);
    EXPECT_EQ(grid->numCols, 38);  // a bordered grid keeps its layout
    EXPECT_EQ(grid->numRows, 1);
    EXPECT_EQ(grid->getByTilePosition(37, 0), grid->getByIndex(37));
    auto bordered = TovG::bitmap->get(std::string("tiles.png_FrameSize:16_16_Spaces:2_2_Border:2_2"));
    ASSERT_TRUE(bordered);
    // 37 gaps of 2, the tiles' own 608 and a border of 2 on both sides of 38 tiles: 74 + 608 + 152
    // = 834.
    EXPECT_EQ(bordered->width, 37 * 2 + 608 + 38 * 4);
    EXPECT_EQ(bordered->height, 20);
    for (int i : {0, 1, 17, 37}) {
        auto f = grid->getByIndex(i);
        EXPECT_EQ(f->frame->width, 16);
        // From one tile to the next is 16 + 2 * 2 + 2 = 22; the added 2 skips the tile's own left
        // border.
        EXPECT_EQ(f->frame->x, i * 22 + 2);
        EXPECT_EQ(f->frame->y, 2);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(bordered->bitmap->getPixel32(static_cast<int>(f->frame->x) + x, 2 + y),
                          src->getPixel32(i * 16 + x, y));
        // Extruded: the border repeats the tile's edge pixels.
        EXPECT_EQ(bordered->bitmap->getPixel32(static_cast<int>(f->frame->x) - 2, 0), src->getPixel32(i * 16, 0));
    }
    // Only the bordered grid is kept: the whole cells' frames were a step to it.
    EXPECT_EQ(bordered->getFramesCollections(tovrina::graphics::frames::TovFrameCollectionType::tiles()).size(), 1u);
    // The border lies outside the frame: it neither enlarges the source size nor shows up as an
    // offset.
    EXPECT_EQ(grid->getByIndex(5)->sourceSize->get_x(), 16);
    EXPECT_EQ(grid->getByIndex(5)->offset->get_x(), 0);
    // Asked again: the same bordered bitmap and grid from the cache.
    TovPoint size2(16, 16), spacing2(2, 2), border2(2, 2);
    EXPECT_EQ(TovTileFrames::fromBitmapAddSpacesAndBorders(g, size2, &spacing2, &border2), grid);
}

TEST_F(Frames, AddSpacesAndBordersExample) {
    auto src = sheet(32, 16);
    TovPoint fs(16, 16), sp(2, 2), bd(1, 1);
    auto out = tovrina::util::TovBitmapDataUtil::addSpacesAndBorders(src, &fs, &sp, &bd);
    // Across: border 0, tile 1 to 16, border 17, gap 18 and 19, border 20, tile 21 to 36, border
    // 37. Down: border 0, tile 1 to 16, border 17, with no gap for a single row.
    ASSERT_EQ(out->get_width(), 38);
    ASSERT_EQ(out->get_height(), 18);
    EXPECT_EQ(out->getPixel32(1, 1), src->getPixel32(0, 0));
    EXPECT_EQ(out->getPixel32(21, 1), src->getPixel32(16, 0));
    EXPECT_EQ(out->getPixel32(0, 5), src->getPixel32(0, 4));
    EXPECT_EQ(out->getPixel32(17, 5), src->getPixel32(15, 4));
    EXPECT_EQ(out->getPixel32(20, 5), src->getPixel32(16, 4));
    EXPECT_EQ(out->getPixel32(37, 5), src->getPixel32(31, 4));
    EXPECT_EQ(out->getPixel32(0, 0), src->getPixel32(0, 0));    // corner
    EXPECT_EQ(out->getPixel32(5, 17), src->getPixel32(4, 15));  // bottom row
    EXPECT_EQ(out->getPixel32(18, 5), 0u);
    EXPECT_EQ(out->getPixel32(19, 9), 0u);
}
