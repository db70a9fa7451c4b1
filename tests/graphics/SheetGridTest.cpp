#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tovrina/util/SheetGrid.h"

using tovrina::util::SheetGrid;

namespace {

TEST(SheetGrid, CountsWholeTilesAndNeverGoesNegativeOrWraps) {
    struct Case {
        double side, tile, margin, spacing;
        int32_t tiles;
    };
    const Case cases[] = {
        {608, 16, 0, 0, 38},                     // the game's sheet
        {100, 16, 0, 0, 6},                      // a partial last tile is no tile
        {50, 16, 0, 1, 3},                       // spacing between tiles, none after the last
        {49, 16, 0, 1, 2},   {54, 16, 2, 1, 3},  // a margin on both sides
        {52, 16, 2, 1, 3},                       // and without the far one
        {51, 16, 2, 1, 2},   {10, 8, 20, 0, 0},  // a margin wider than the sheet
        {-160, 16, 0, 0, 0},                     // a negative side
        {64, 16, -8, -4, 4},                     // a negative margin and spacing count as none
        {64, 0, 0, 0, 0},                        // a tile of no size
        {64, -16, 0, 0, 0},  {64, NAN, 0, 0, 0}, {4294967296.0, 1, 0, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " / " << c.tile << " margin " << c.margin << " spacing "
                                        << c.spacing);
        EXPECT_EQ(SheetGrid::tilesAlong(c.side, c.tile, c.margin, c.spacing), c.tiles);
    }
    EXPECT_EQ(SheetGrid::tileCount(65536, 65536), INT32_MAX);  // 2^32 would wrap to 0
    EXPECT_EQ(SheetGrid::tileCount(38, 1), 38);
    EXPECT_EQ(SheetGrid::tileCount(-10, -10), 0);
    EXPECT_EQ(SheetGrid::tileStart(3, 16, 2, 1), 2 + 3 * 17);
    EXPECT_EQ(SheetGrid::tileStart(3, 16, -2, -1), 3 * 16);
}

}  // namespace
