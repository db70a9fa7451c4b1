// Bitmap utilities: rotation sheets, colour replacement, merging and comparison.
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include <variant>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovBitmapDataUtil.h"

using platform::display::BitmapData;
using tovrina::util::TovBitmapDataUtil;
using Bmp = std::shared_ptr<BitmapData>;

namespace {

Bmp coded(int w, int h) { return EngineGraphics::sheet(w, h); }

TEST(BitmapUtil, RotationSheetTurnsEachCellByItsStep) {
    auto src = coded(10, 20);
    auto sheet = TovBitmapDataUtil::generateRotations(src);
    EXPECT_EQ(sheet->get_width(), 80);  // cell 20, 4 × 4 cells
    EXPECT_EQ(sheet->get_height(), 80);
    // With the buffer (cells of 30) no turned image reaches into its neighbour's cell. Cell 4r + c
    // turns by (4r + c) × 22.5°: cells 0, 4, 8 and 12 are the quarter turns, placed about the cell
    // centre (15, 15) with the image's centre (5, 10).
    auto buffered = TovBitmapDataUtil::generateRotations(src, 16, false, true);
    ASSERT_EQ(buffered->get_width(), 120);
    ASSERT_EQ(buffered->get_height(), 120);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            uint32_t p = src->getPixel32(x, y);
            ASSERT_EQ(buffered->getPixel32(x + 10, y + 5), p);   // 0°
            ASSERT_EQ(buffered->getPixel32(24 - y, 40 + x), p);  // 90°, cell (0, 1)
            ASSERT_EQ(buffered->getPixel32(19 - x, 84 - y), p);  // 180°, cell (0, 2)
            ASSERT_EQ(buffered->getPixel32(y + 5, 109 - x), p);  // 270°, cell (0, 3)
        }
    EXPECT_EQ(buffered->getPixel32(9, 15), 0u);  // beside the upright image

    // Ten turns: 3 rows of 4 cells, the last two going on past 360°.
    auto ten = TovBitmapDataUtil::generateRotations(src, 10);
    ASSERT_EQ(ten->get_width(), 80);
    ASSERT_EQ(ten->get_height(), 60);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(ten->getPixel32(40 + x + 5, 40 + y), src->getPixel32(x, y));  // 360°

    EXPECT_EQ(TovBitmapDataUtil::generateRotations(coded(20, 20), 16, false, true)->get_width(), 120);  // cells of 30
    EXPECT_EQ(TovBitmapDataUtil::generateRotations(src, 0), nullptr);
}

TEST(BitmapUtil, ReplaceColorMatchesAllThirtyTwoBits) {
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00;
    auto none = std::make_shared<BitmapData>(4, 4, true, 0x80FF0000);  // same red, other alpha
    EXPECT_FALSE(TovBitmapDataUtil::replaceColor(none, red, green).has_value());
    EXPECT_EQ(none->getPixel32(0, 0), 0x80FF0000u);
    auto listed = TovBitmapDataUtil::replaceColor(none, red, green, true);
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->empty());

    auto one = std::make_shared<BitmapData>(4, 4, true, 0);
    one->setPixel32(2, 1, red);
    one->setPixel32(1, 3, red);
    auto changed = TovBitmapDataUtil::replaceColor(one, red, green);
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(changed->empty());
    EXPECT_EQ(one->getPixel32(2, 1), green);

    one->setPixel32(2, 1, red);
    one->setPixel32(1, 3, red);
    auto positions = TovBitmapDataUtil::replaceColor(one, red, green, true);
    ASSERT_EQ(positions->size(), 2u);  // row by row
    EXPECT_EQ((*positions)[0]->get_x(), 2);
    EXPECT_EQ((*positions)[0]->get_y(), 1);
    EXPECT_EQ((*positions)[1]->get_x(), 1);
    EXPECT_EQ((*positions)[1]->get_y(), 3);

    // A rectangle reaching past the bitmap touches nothing outside it.
    one->setPixel32(3, 3, red);
    auto rect = tovrina::math::TovRect::get(2, 2, 100, 100);
    auto inRect = TovBitmapDataUtil::replaceColor(one, green, red, true, rect.get());
    EXPECT_TRUE(inRect->empty());  // the green pixels lie above and left of it
    EXPECT_EQ(TovBitmapDataUtil::replaceColor(one, red, green, true, rect.get())->size(), 1u);
}

TEST(BitmapUtil, CompareGivesSizeCodesOrTheDifference) {
    auto a = std::make_shared<BitmapData>(10, 10, true, 0xFF102030);
    EXPECT_EQ(std::get<int>(TovBitmapDataUtil::compare(a, std::make_shared<BitmapData>(10, 11))), -4);
    EXPECT_EQ(std::get<int>(TovBitmapDataUtil::compare(a, std::make_shared<BitmapData>(11, 10))), -3);
    EXPECT_EQ(std::get<int>(TovBitmapDataUtil::compare(a, a)), 0);
    EXPECT_EQ(std::get<int>(TovBitmapDataUtil::compare(a, a->clone())), 0);

    auto b = a->clone();
    b->setPixel32(3, 4, 0xFF203010);
    b->setPixel32(5, 6, 0x40102030);  // alpha only
    auto diff = std::get<Bmp>(TovBitmapDataUtil::compare(a, b));
    EXPECT_EQ(diff->getPixel32(3, 4), 0xFFF0F020u);
    EXPECT_EQ(diff->getPixel32(5, 6), 0xBFFFFFFFu);
    EXPECT_EQ(diff->getPixel32(0, 0), 0u);

    EXPECT_EQ(TovBitmapDataUtil::getDiff(5, 10), 251);
    EXPECT_EQ(TovBitmapDataUtil::getDiff(10, 5), 5);
}

TEST(BitmapUtil, MergeWeighsEachChannelAndClipsTheCallersRectangle) {
    struct Case {
        int s, d, m, out;
    } cases[] = {{255, 0, 128, 127}, {200, 100, 256, 200}, {200, 100, 0, 100}, {0, 255, 128, 127}};
    for (const Case& c : cases)
        EXPECT_EQ(TovBitmapDataUtil::mergeColorComponent(c.s, c.d, c.m), c.out) << c.s << " " << c.d;

    auto src = coded(8, 4);
    auto dst = std::make_shared<BitmapData>(12, 4, true, 0xFF000000);
    platform::geom::Rectangle r(-4, 0, 10, 4);
    platform::geom::Point p(0, 0);
    TovBitmapDataUtil::merge(src, r, dst, p, 256, 256, 256, 256);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(dst->getPixel32(3, 1), 0xFF000000u);  // the dropped columns
    EXPECT_EQ(dst->getPixel32(4, 1), src->getPixel32(0, 1));
    EXPECT_EQ(dst->getPixel32(9, 2), src->getPixel32(5, 2));
    EXPECT_EQ(dst->getPixel32(10, 2), 0xFF000000u);

    // Half of each channel; the rectangle runs past the destination's right edge without harm.
    auto half = std::make_shared<BitmapData>(4, 4, true, 0xFF000000);
    platform::geom::Rectangle all(0, 0, 8, 4);
    platform::geom::Point at(2, 0);
    TovBitmapDataUtil::merge(std::make_shared<BitmapData>(8, 4, true, 0xFFC86432), all, half, at, 128, 128, 128, 256);
    EXPECT_EQ(half->getPixel32(3, 3), 0xFF643219u);
    EXPECT_EQ(half->getPixel32(1, 3), 0xFF000000u);

    EXPECT_EQ(TovBitmapDataUtil::getMemorySize(std::make_shared<BitmapData>(100, 50)), 20000);
}

}  // namespace
