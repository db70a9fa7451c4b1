/*
 * Checks the conversion of a bitmap to comma-separated text, where a black pixel gives 1 and a
 * white one 0 unless inverted or matched against a colour map.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tovrina/util/TovColor.h"
#include "tovrina/util/TovStringUtil.h"

using platform::display::BitmapData;
using tovrina::util::TovColor;
using tovrina::util::TovStringUtil;

namespace {
std::shared_ptr<BitmapData> blackAndWhite() {
    auto b = std::make_shared<BitmapData>(2, 1, false, 0xFFFFFFFF);
    b->setPixel(0, 0, 0x000000);
    return b;
}
}  // namespace

TEST(TovStringUtil, BitmapToCSV) {
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite()), "1, 0");
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), true), "0, 1");
    // A scale of 2 doubles both ways: each value appears twice in its row, and the row itself is
    // written twice.
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), false, 0), "1, 0");  // below 1 counts as 1

    std::vector<TovColor> map{TovColor::WHITE, TovColor::BLACK};
    // With a map the output is the colour's position in it, so black at index 1 and white at index
    // 0 give "1, 0".
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), false, 1, &map), "1, 0");
    EXPECT_EQ(map[0], 0x00FFFFFF);  // cut to 24 bits in the caller's array
    std::vector<TovColor> missing{TovColor::RED};
    // A pixel colour that the map lacks becomes -1.
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), false, 1, &missing), "-1, -1");

    EXPECT_EQ(TovStringUtil::bitmapToCSV(nullptr), "");
    // An enlargement that cannot be held gives "" instead of a huge allocation or an overflow.
    EXPECT_EQ(TovStringUtil::bitmapToCSV(blackAndWhite(), false, 2000000000), "");
    EXPECT_EQ(TovStringUtil::imageToCSV("no/such/image.png"), "");
}
