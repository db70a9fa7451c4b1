// Path finding on a map whose declared grid is larger than the search takes: no path, no allocation.
#include <gtest/gtest.h>

#include "TilemapFixture.h"
#include "tovrina/math/TovPoint.h"

using tovrina::math::TovPoint;

using PathFinderBounds = tilemaps::Statics;

TEST_F(PathFinderBounds, AGridPastTheBoundFindsNoPath) {
    // A 2048 x 2048 grid is the largest searched; its neighbour 2048 x 2049 and a declared
    // 46,340 x 46,340 (four bytes a cell would be 8.6 GB) give null, with two open cells of data.
    struct Case {
        int width, height;
        bool found;
    };
    for (Case c : {Case{2048, 2048, true}, Case{2048, 2049, false}, Case{46340, 46340, false}}) {
        auto map = tilemaps::load({0, 0}, c.width, c.height, 2);
        TovPoint start(8, 8);
        TovPoint end(24, 8);
        EXPECT_EQ(map->findPath(start, end, true, false, 2) != nullptr, c.found) << c.width << " x " << c.height;
        EXPECT_EQ(map->computePathDistance(0, 1, 2, true) != nullptr, c.found) << c.width << " x " << c.height;
    }
}
