#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::Lib;
using platform::Picture;

// A window of any size is rendered at a bounded size: the smallest whole factor that brings it within
// the limits, so a huge window costs a bounded picture instead of gigabytes.
TEST(StagePicture, LargeWindowsRenderAtAWholeFractionOfTheirSize) {
    struct Case {
        int w, h, scale;
    } cases[] = {
        {480, 512, 1},   {4096, 4096, 1},   {4097, 4096, 2}, {8192, 2048, 1}, {8193, 10, 2},
        {7680, 4320, 2}, {16384, 16384, 4}, {0, 0, 1},       {-5, 100, 1},
    };
    for (auto& c : cases) EXPECT_EQ(Picture::scaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
    int k = Picture::scaleFor(INT_MAX, INT_MAX);
    int64_t side = (int64_t{INT_MAX} + k - 1) / k;
    EXPECT_LE(side, Picture::kMaxSide);
    EXPECT_LE(side * side, Picture::kMaxPixels);
    int64_t smaller = (int64_t{INT_MAX} + k - 2) / (k - 1);
    EXPECT_GT(smaller * smaller, Picture::kMaxPixels);  // and no smaller factor fits
}

TEST(StagePicture, AHugeWindowIsCompositedScaledDownAndKeepsItsBuffer) {
    auto* hb = platform::backend::headless::HeadlessBackend::install();
    Lib::create([] {}, 480, 512, 60.0, 0, 156, "t");
    Lib::stage()->resize(12000, 9000);
    auto box = std::make_shared<platform::display::Sprite>();
    box->graphics.beginFill(0xFF0000, 1.0);
    box->graphics.drawRect(0, 0, 300, 300);
    box->graphics.endFill();
    box->set_x(6000);
    box->set_y(3000);
    Lib::current()->addChild(box);
    hb->step();
    const Picture& picture = hb->picture();
    EXPECT_EQ(picture.scale, 3);
    EXPECT_EQ(picture.width, 4000);
    EXPECT_EQ(picture.height, 3000);
    // Window pixels map through the scale.
    EXPECT_EQ(hb->pixel(6150, 3150), 0xFFFF0000u);
    EXPECT_EQ(hb->pixel(5990, 3150), 0xFF000000u);
    EXPECT_EQ(hb->pixel(6306, 3150), 0xFF000000u);
    // The same size next frame: the same buffer, nothing allocated.
    const uint32_t* buffer = picture.pixels.data();
    hb->step();
    EXPECT_EQ(hb->picture().pixels.data(), buffer);
    Lib::shutdown();
}
