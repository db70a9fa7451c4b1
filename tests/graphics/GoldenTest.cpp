// Golden pictures: where the picture itself is what is checked (support/GoldenPicture.h).
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Rasterizer.h"
#include "support/GoldenPicture.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::Picture;
using platform::display::BitmapData;
using platform::display::Sprite;
using platform::display::Stage;
using platform::geom::Matrix;
using tovrina::TovG;
using tovrina::graphics::frames::TovTileFrames;
using tovrina::graphics::tile::TovDrawTilesItem;
using tovrina::math::TovPoint;

namespace {

// A 608×16 sheet of 38 tiles made here (not the game's art, so that redrawing the art does not move
// the golden): each tile has its own colour, a darker frame, a diagonal, a white mark in its
// top-left corner (so that turns and mirrors show), and a clear or half-transparent hole.
std::shared_ptr<BitmapData> tileSheet() {
    auto b = std::make_shared<BitmapData>(608, 16, true, 0);
    for (int i = 0; i < 38; ++i) {
        const uint32_t r = static_cast<uint32_t>(60 + i * 97 % 190), g = static_cast<uint32_t>(60 + i * 53 % 190),
                       bl = static_cast<uint32_t>(60 + i * 31 % 190);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint32_t c = 0xFF000000u | r << 16 | g << 8 | bl;
                if (x == 0 || y == 0 || x == 15 || y == 15) c = 0xFF000000u | (r / 2) << 16 | (g / 2) << 8 | bl / 2;
                if (x == y) c = 0xFFF0F0F0u;
                if (x >= 1 && x <= 3 && y >= 1 && y <= 3) c = 0xFFFFFFFFu;
                const int dx = x - 10, dy = y - 8;
                if (dx * dx + dy * dy <= 6) c = i % 2 ? 0x00000000u : (c & 0xFFFFFF) | 0x80000000u;
                b->setPixel32(i * 16 + x, y, c);
            }
    }
    return b;
}

class Golden : public EngineGraphics {};

}  // namespace

// A tile sheet the size of the map loader's (608×16, 38 tiles) cut with spacing 2 and extruded border 2, drawn by
// draw batches through a canvas at scale 2 into the stage picture: two rows upright, one row mirrored
// and turned, one row smoothed (the extruded borders keep neighbours from bleeding in).
TEST_F(Golden, BorderedTileSheetAtScaleTwo) {
    auto src = tileSheet();
    auto g = TovG::bitmap->add(src, false, std::string("tiles.png"));
    TovPoint size(16, 16), spacing(2, 2), border(2, 2);
    auto grid = TovTileFrames::fromBitmapAddSpacesAndBorders(g, size, &spacing, &border);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->get_numFrames(), 38);

    Stage stage(2 * (19 * 18 + 1), 2 * (4 * 18 + 1), 0x202040);
    auto canvas = std::make_shared<Sprite>();
    canvas->set_scaleX(2);
    canvas->set_scaleY(2);
    stage.addChild(canvas);
    auto batch = [&](int row, int first, bool smooth, bool transformed) {
        TovDrawTilesItem item;
        for (int i = 0; i < 19; ++i) {
            auto f = grid->getByIndex(first + i);
            item.graphics = f->parent->shared_from_this();
            Matrix m;
            if (transformed) {
                static const int rot[4] = {0, 0, 90, -90};
                f->prepareMatrix(m, rot[i % 4], i % 4 == 0, i % 4 == 1);
            } else {
                f->prepareMatrix(m);
            }
            m.translate(1 + 18.0 * i, 1 + 18.0 * row);
            item.addQuad(*f, m);
        }
        item.renderTo(canvas->graphics, smooth);
    };
    batch(0, 0, false, false);
    batch(1, 19, false, false);
    batch(2, 0, false, true);
    batch(3, 19, true, false);
    Picture picture;
    platform::compositeStage(stage, picture);

    // Whatever the golden says: each upright tile is its source texels doubled, composited over the
    // stage colour.
    for (int i = 0; i < 38; ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint32_t want = 0xFF202040;
                platform::render::Rasterizer::blendPixel(&want, src->getPixel32(i * 16 + x / 2, y / 2),
                                                         platform::render::Blend::Normal, false);
                int px = 2 + 36 * (i % 19) + x, py = 2 + 36 * (i / 19) + y;
                ASSERT_EQ(picture.pixels[static_cast<size_t>(py) * picture.width + px], want)
                    << "tile " << i << " at " << x << "," << y;
            }
    testsupport::expectGolden(picture.pixels.data(), picture.width, picture.height, "tiles_bordered_scale2.png");
}
