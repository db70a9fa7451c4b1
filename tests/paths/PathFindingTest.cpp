#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tile/TilemapFixture.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tile/TovTilemap.h"

using tovrina::math::TovPoint;
using tovrina::tile::TovTilemap;

namespace {

using PathFinding = tilemaps::Statics;

// A map of 16-pixel cells from rows of text: '#' a wall (tile 1), anything else open (tile 0).
std::shared_ptr<TovTilemap> mapOf(const std::vector<std::string>& rows, double x = 0, double y = 0) {
    std::vector<int32_t> data;
    for (const auto& row : rows)
        for (char c : row) data.push_back(c == '#' ? 1 : 0);
    auto map = tilemaps::load(data, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 2);
    map->setPosition(x, y);
    return map;
}

// The centre of cell (column, row) of a map at the origin.
std::pair<double, double> centre(int column, int row) { return {column * 16 + 8.0, row * 16 + 8.0}; }

using Path = std::vector<std::pair<double, double>>;

Path coords(const std::shared_ptr<TovTilemap::PointList>& points) {
    Path out;
    for (const auto& p : *points) out.emplace_back(p->get_x(), p->get_y());
    return out;
}

std::shared_ptr<TovTilemap::PointList> find(TovTilemap& map, double sx, double sy, double ex, double ey,
                                            bool simplify = true, bool raySimplify = false, int32_t mode = 2) {
    TovPoint start(sx, sy);
    TovPoint end(ex, ey);
    return map.findPath(start, end, simplify, raySimplify, mode);
}

}  // namespace

TEST_F(PathFinding, SameCellGivesTheEndPoint) {
    auto map = mapOf({"...", "...", "..."});
    auto path = find(*map, 20, 20, 25, 27);
    ASSERT_TRUE(path);
    EXPECT_EQ(coords(path), (Path{{25, 27}}));
}

TEST_F(PathFinding, WallsAndUnreachableEndsGiveNull) {
    auto map = mapOf({
        "....#...",
        "....#.#.",
        "....#...",
    });
    auto [wx, wy] = centre(4, 1);
    EXPECT_FALSE(find(*map, 8, 8, wx, wy));  // end on a wall
    EXPECT_FALSE(find(*map, wx, wy, 8, 8));  // start on a wall
    auto [rx, ry] = centre(6, 0);
    EXPECT_FALSE(find(*map, 8, 8, rx, ry));  // the other side of the wall
    auto [ix, iy] = centre(6, 1);
    EXPECT_FALSE(find(*map, rx, ry, ix, iy));  // walled in
}

TEST_F(PathFinding, PathRunsFromStartToEndThroughCellCentres) {
    auto map = mapOf({
        ".....",
        "####.",
        ".....",
    });
    auto path = find(*map, 3, 5, 2, 40, false, false, 0);
    ASSERT_TRUE(path);
    Path got = coords(path);
    ASSERT_EQ(got.size(), 11u);  // every cell of the bend
    EXPECT_EQ(got.front(), (std::pair<double, double>{3, 5}));
    EXPECT_EQ(got.back(), (std::pair<double, double>{2, 40}));
    // Orthogonal steps only: between cell centres each point differs from the one before in one
    // coordinate.
    for (size_t i = 2; i + 1 < got.size(); ++i)
        EXPECT_NE(got[i].first == got[i - 1].first, got[i].second == got[i - 1].second) << i;
    EXPECT_EQ(got[4], centre(4, 0));
    EXPECT_EQ(got[6], centre(4, 2));
    // Simplified (from centre to centre): the ends and the two turns.
    EXPECT_EQ(coords(find(*map, 8, 8, 8, 40, true, false, 0)), (Path{{8, 8}, centre(4, 0), centre(4, 2), {8, 40}}));
}

TEST_F(PathFinding, DiagonalStepsPastWallCornersOnlyWhenAllowed) {
    // The only way is the diagonal between two walls.
    auto map = mapOf({
        ".#",
        "#.",
    });
    auto [ex, ey] = centre(1, 1);
    struct Case {
        int32_t mode;
        bool found;
    } cases[] = {{0, false}, {2, false}, {1, true}, {7, true}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(find(*map, 8, 8, ex, ey, false, false, c.mode)), c.found) << c.mode;

    // Counts on an open 3 x 3 map from the centre, and with a wall above it.
    auto open = mapOf({"...", "...", "..."});
    auto walled = mapOf({".#.", "...", "..."});
    // The end is the start: found at once, and the flood goes on over the whole map.
    auto field = [](TovTilemap& m, int32_t mode) { return *m.computePathDistance(4, 4, mode, false); };
    EXPECT_EQ(field(*open, 0), (std::vector<int32_t>{2, 1, 2, 1, 0, 1, 2, 1, 2}));
    EXPECT_EQ(field(*open, 2), (std::vector<int32_t>{1, 1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(field(*walled, 2), (std::vector<int32_t>{2, -2, 2, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(field(*walled, 1), (std::vector<int32_t>{1, -2, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_FALSE(open->computePathDistance(4, 99, 2));  // an end that is not a cell is never reached
}

TEST_F(PathFinding, SimplifyRules) {
    // Three centres on a line lose the middle one; so does a point between two that share an x.
    std::vector<std::shared_ptr<TovPoint>> line{TovPoint::get(8, 8), TovPoint::get(24, 24), TovPoint::get(40, 40),
                                                TovPoint::get(40, 56)};
    auto map = mapOf({"...."});
    map->simplifyPath(line);
    EXPECT_EQ(line[1], nullptr);
    EXPECT_NE(line[2], nullptr);
    std::vector<std::shared_ptr<TovPoint>> detour{TovPoint::get(8, 8), TovPoint::get(24, 24), TovPoint::get(8, 40)};
    map->simplifyPath(detour);
    EXPECT_EQ(detour[1], nullptr);
}

TEST_F(PathFinding, RaySimplifyOnAnOpenMapKeepsTheEnds) {
    auto map = mapOf(std::vector<std::string>(10, ".........."));
    auto path = find(*map, 8, 8, 150, 100, false, true);
    ASSERT_TRUE(path);
    EXPECT_EQ(coords(path), (Path{{8, 8}, {150, 100}}));
}

TEST_F(PathFinding, PointsOffTheMapGiveNull) {
    auto map = mapOf({"....", "....", "...."}, 100, 50);
    auto [cx, cy] = centre(1, 1);
    cx += 100;
    cy += 50;
    ASSERT_TRUE(find(*map, cx, cy, 100 + 56, 50 + 40));
    struct Case {
        double x, y;
    } off[] = {
        {92, 60},      // half a tile left: would count as column 0
        {164, 60},     // right of row 0: would be the first cell of row 1
        {120, 42},     // above
        {120, 98},     // below: past the last cell
        {-1e300, 60},  // far away
        {std::nan(""), 60},
    };
    for (const auto& o : off) {
        EXPECT_FALSE(find(*map, cx, cy, o.x, o.y)) << o.x << "," << o.y;
        EXPECT_FALSE(find(*map, o.x, o.y, cx, cy)) << o.x << "," << o.y;
    }
}

TEST_F(PathFinding, WeakPointsAreReadBeforeTheyGoBack) {
    auto map = mapOf({"....", "....", "...."});
    auto path = map->findPath(*TovPoint::weak(3, 4), *TovPoint::weak(60, 44), false);
    ASSERT_TRUE(path);
    EXPECT_EQ(coords(path).front(), (std::pair<double, double>{3, 4}));
    EXPECT_EQ(coords(path).back(), (std::pair<double, double>{60, 44}));
}
