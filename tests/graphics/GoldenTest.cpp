// Golden pictures: where the picture itself is what is checked. A mismatch writes the picture that
// was drawn next to the test's temporary files; BRINDLE_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/PngCodec.h"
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
using platform::render::PngCodec;
using tovrina::TovG;
using tovrina::graphics::frames::TovTileFrames;
using tovrina::graphics::tile::TovDrawTilesItem;
using tovrina::math::TovPoint;

namespace {

void expectGolden(const Picture& picture, const std::string& name) {
    const std::string path = std::string(BRINDLE_SOURCE_DIR) + "/tests/golden/" + name;
    const char* update = std::getenv("BRINDLE_UPDATE_GOLDEN");
    if (update && *update && std::string(update) != "0") {
        ASSERT_TRUE(PngCodec::writeFile(picture.pixels.data(), picture.width, picture.height, path)) << path;
        GTEST_SKIP() << "rewrote " << path;
    }
    auto golden = PngCodec::readFile(path);
    ASSERT_TRUE(golden) << "missing golden picture " << path;
    const std::string actual = ::testing::TempDir() + "/" + name;
    ASSERT_EQ(golden->get_width(), picture.width);
    ASSERT_EQ(golden->get_height(), picture.height);
    int differing = 0, fx = -1, fy = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (golden->getPixel32(x, y) != picture.pixels[static_cast<size_t>(y) * picture.width + x]) {
                if (!differing++) {
                    fx = x;
                    fy = y;
                }
            }
    if (differing) PngCodec::writeFile(picture.pixels.data(), picture.width, picture.height, actual);
    EXPECT_EQ(differing, 0) << "first at " << fx << "," << fy << "; drawn picture written to " << actual;
}

class Golden : public ::testing::Test {
protected:
    void SetUp() override {
        TovG::initStatics();
        TovG::renderTile = true;
    }
    void TearDown() override { TovG::destroyStatics(); }
};

} // namespace

// The map loader's tile sheet (608×16, 38 tiles) cut with spacing 2 and extruded border 2, drawn by
// draw batches through a canvas at scale 2 into the stage picture: two rows upright, one row mirrored
// and turned, one row smoothed (the extruded borders keep neighbours from bleeding in).
TEST_F(Golden, BorderedTileSheetAtScaleTwo) {
    auto src = PngCodec::readFile(std::string(BRINDLE_SOURCE_DIR) + "/assets/maps/tiles.png");
    ASSERT_TRUE(src);
    ASSERT_EQ(src->get_width(), 608);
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

    // Spot checks that hold whatever the golden says: upright tiles are their source pixels doubled.
    for (int i : {0, 18}) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint32_t s = src->getPixel32(i * 16 + x / 2, y / 2);
                uint32_t p = picture.pixels[static_cast<size_t>(2 + y) * picture.width + 2 + 36 * i + x];
                if ((s >> 24) == 255) {
                    ASSERT_EQ(p, s) << i << " " << x << "," << y;
                }
            }
    }
    expectGolden(picture, "tiles_bordered_scale2.png");
}
