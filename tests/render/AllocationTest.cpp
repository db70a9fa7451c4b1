// Redrawing a frame must not allocate once warmed up: counted through the global allocation
// functions of this test program (support/CountingAllocator.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "support/CountingAllocator.h"

// The canvas, the data array and the picture live outside the lambda, so storage grown by one
// frame can be reused by the next. Frames 0 and 1 may allocate; frame 2 must not.
TEST(Allocation, RedrawingAFrameAllocatesNothingOnceWarm) {
    using namespace platform;
    auto sheet = std::make_shared<display::BitmapData>(64, 64, true, 0x80FF0000);
    auto tiles = std::make_shared<display::Tilesheet>(sheet);
    display::Stage stage(480, 512, 0);
    auto canvas = std::make_shared<display::Sprite>();
    canvas->set_scaleX(2);
    canvas->set_scaleY(2);
    canvas->set_scrollRect(geom::Rectangle(0, 0, 240, 256));
    stage.addChild(canvas);
    std::vector<double> data;
    Picture picture;
    auto frame = [&](int n) {
        canvas->graphics.clear();
        canvas->graphics.beginFill(0x102030, 0.5);
        canvas->graphics.drawRect(-1, -1, 242, 258);
        canvas->graphics.endFill();
        for (int layer = 0; layer < 3; ++layer) {
            data.clear();
            for (int i = 0; i < 240; ++i) {
                // A record places one 16 × 16 tile in a grid of 15 columns by 16 rows, which spans
                // the 240 × 256 scroll rectangle. In frame 2, tile 17 lands at x 2 · 16 + 2 = 34,
                // y 16. The n % 3 shift changes the content while the array stays at 240 · 11 =
                // 2640 numbers.
                double rec[] = {(i % 15) * 16.0 + n % 3, (i / 15) * 16.0, 16.0 * (i % 4), 0, 16, 16, 1, 0, 0, 1, 1};
                data.insert(data.end(), rec, rec + 11);
            }
            canvas->graphics.drawTiles(tiles, data, layer == 2, layer == 1 ? 0x38 | 0x20000 : 0x38,
                                       static_cast<int>(data.size()));
        }
        compositeStage(stage, picture);
    };
    long cold = testsupport::allocations.load();
    frame(0);
    EXPECT_GT(testsupport::allocations.load() - cold, 0);  // the first frame sizes the picture and the arrays
    frame(1);
    long before = testsupport::allocations.load();
    frame(2);
    EXPECT_EQ(testsupport::allocations.load() - before, 0);
    // Row 256, column 240 of a picture 480 wide. Without this check, a frame that drew nothing
    // would pass the allocation count too.
    EXPECT_NE(picture.pixels[256 * 480 + 240], 0xFF000000u);  // something was drawn
}
