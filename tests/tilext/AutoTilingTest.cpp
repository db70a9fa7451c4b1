// Auto-tiling: each wall cell becomes 1 + the mask of its wall neighbours (the border counts as
// wall), ALT marks inner corners, OFF leaves the grid alone, a changed cell re-tiles its 3 × 3
// block; and the two built-in sheets the modes are drawn with.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/EngineStatics.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/tile/GraphicAuto.h"
#include "tovrina/tile/GraphicAutoAlt.h"
#include "tovrina/tile/TovTilemap.h"

using tovrina::tile::GraphicAuto;
using tovrina::tile::GraphicAutoAlt;
using tovrina::tile::TovTilemap;
using Mode = tovrina::tile::TovTilemapAutoTiling;

namespace {

struct AutoTiling : testsupport::EngineStatics {
    static std::shared_ptr<TovTilemap> load(const std::vector<int32_t>& data, int width, int height, Mode mode) {
        auto map = TovTilemap::create();
        std::shared_ptr<platform::display::BitmapData> sheet;
        if (mode == Mode::ALT) {
            sheet = std::make_shared<GraphicAutoAlt>();
        } else {
            sheet = std::make_shared<GraphicAuto>();
        }
        map->loadMapFromArray(data, width, height, sheet, 8, 8, mode);
        return map;
    }
    static std::vector<int32_t> grid(const TovTilemap& map) { return *map.getData(); }
};

struct Case {
    std::string name;
    int width;
    int height;
    std::vector<int32_t> data;
    Mode mode;
    int cell;
    int32_t expected;
};

}  // namespace

TEST_F(AutoTiling, EachWallTakesTheMaskOfItsWallNeighbours) {
    // Five by five, walls at rows and columns 1..3.
    std::vector<int32_t> block(25, 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) block[static_cast<size_t>(r * 5 + c)] = 1;
    // Three by three, all walls but the bottom-left corner.
    const std::vector<int32_t> openBottomLeft{1, 1, 1, 1, 1, 1, 0, 1, 1};
    const std::vector<int32_t> single{0, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<Case> cases{
        {"a lone wall", 3, 3, single, Mode::AUTO, 4, 1},
        {"a lone wall, ALT", 3, 3, single, Mode::ALT, 4, 1},
        {"the border is wall", 1, 1, {7}, Mode::AUTO, 0, 16},
        {"block centre", 5, 5, block, Mode::AUTO, 12, 16},
        {"block centre, ALT: its diagonals are walls", 5, 5, block, Mode::ALT, 12, 16},
        {"block top-left: right and below", 5, 5, block, Mode::AUTO, 6, 7},
        {"block top-left, ALT", 5, 5, block, Mode::ALT, 6, 7},
        {"block bottom-right: up and left", 5, 5, block, Mode::AUTO, 18, 10},
        {"an empty cell stays empty", 5, 5, block, Mode::ALT, 0, 0},
        {"open bottom-left diagonal, AUTO", 3, 3, openBottomLeft, Mode::AUTO, 4, 16},
        {"open bottom-left diagonal, ALT: inner corner 1", 3, 3, openBottomLeft, Mode::ALT, 4, 2},
        // Cells before a negative value see it as open; it is a wall itself, and after its turn
        // its neighbours see its new value.
        {"before a negative value", 3, 1, {1, -1, 1}, Mode::AUTO, 0, 14},
        {"a negative value", 3, 1, {1, -1, 1}, Mode::AUTO, 1, 16},
        {"after a negative value", 3, 1, {1, -1, 1}, Mode::AUTO, 2, 16},
    };
    for (const Case& c : cases) {
        auto map = load(c.data, c.width, c.height, c.mode);
        EXPECT_EQ(grid(*map)[static_cast<size_t>(c.cell)], c.expected) << c.name;
    }
}

TEST_F(AutoTiling, InnerCornersAndTheirOrder) {
    // A 3 × 3 wall with its centre walled on all four sides: each open diagonal gives its code; with
    // several open, the last in the order bottom-left, top-left, top-right, bottom-right wins.
    struct Corner {
        int open;
        int32_t expected;
    };
    for (Corner corner : {Corner{6, 2}, Corner{0, 3}, Corner{2, 5}, Corner{8, 9}}) {
        std::vector<int32_t> data(9, 1);
        data[static_cast<size_t>(corner.open)] = 0;
        EXPECT_EQ(grid(*load(data, 3, 3, Mode::ALT))[4], corner.expected) << "open cell " << corner.open;
    }
    EXPECT_EQ(grid(*load({0, 1, 0, 1, 1, 1, 1, 1, 1}, 3, 3, Mode::ALT))[4], 5);  // top-left and top-right open
}

TEST_F(AutoTiling, OffLeavesTheGridAsLoaded) {
    const std::vector<int32_t> data{0, 5, -3, 2, 1, 0};
    auto map = TovTilemap::create();
    map->loadMapFromArray(data, 3, 2, std::make_shared<GraphicAuto>(), 8, 8, Mode::OFF);
    EXPECT_EQ(grid(*map), data);
    map->applyAutoTile();
    EXPECT_EQ(grid(*map), data);
}

TEST_F(AutoTiling, ASetTileRetilesTheBlockAroundIt) {
    auto map = load(std::vector<int32_t>(25, 0), 5, 5, Mode::AUTO);
    // A raw wall written without a graphics update stays raw until something re-tiles it.
    ASSERT_TRUE(map->setTileByIndex(24, 1, false));
    ASSERT_TRUE(map->setTile(2, 2, 1));
    EXPECT_EQ(map->getTile(2, 2), 1);
    EXPECT_EQ(map->getTile(4, 4), 1);

    ASSERT_TRUE(map->setTile(3, 2, 1));
    EXPECT_EQ(map->getTile(2, 2), 3);  // a wall to its right now
    EXPECT_EQ(map->getTile(3, 2), 9);  // a wall to its left
    EXPECT_EQ(map->getTile(4, 4), 1);  // outside the block

    ASSERT_TRUE(map->setTile(3, 3, 1));
    EXPECT_EQ(map->getTile(3, 2), 13);  // left and below
    EXPECT_EQ(map->getTile(4, 4), 7);   // inside the block now: the border right and below
}

namespace {

constexpr uint32_t GREY = 0xFF5E5E5Eu;
constexpr uint32_t BLACK = 0xFF000000u;

// The 8 × 8 tile m of a sheet, row by row: '#' black, '+' grey, '.' transparent, '?' anything else.
std::string tileOf(const platform::display::BitmapData& sheet, int m) {
    std::string rows;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t p = sheet.getPixel32(m * 8 + x, y);
            rows += p == BLACK ? '#' : p == GREY ? '+' : (p >> 24) == 0 ? '.' : '?';
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

TEST(AutoTileSheets, SixteenTilesOfEightPixelsFollowingTheNeighbourMask) {
    GraphicAuto sheet;
    GraphicAutoAlt alt;
    ASSERT_EQ(sheet.get_width(), 128);
    ASSERT_EQ(sheet.get_height(), 8);
    ASSERT_EQ(alt.get_width(), 128);
    ASSERT_EQ(alt.get_height(), 8);
    // No neighbour: a closed outline with open outer corners; all four: plain black.
    EXPECT_EQ(tileOf(sheet, 0), ".######.\n#++++++#\n#+####+#\n#+####+#\n#+####+#\n#+####+#\n#++++++#\n.######.\n");
    std::string black;
    for (int row = 0; row < 8; ++row) black += "########\n";
    EXPECT_EQ(tileOf(sheet, 15), black);
    // A neighbour above (mask 1): the side lines run on to the top edge.
    EXPECT_EQ(tileOf(sheet, 1), "#+####+#\n#+####+#\n#+####+#\n#+####+#\n#+####+#\n#+####+#\n#++++++#\n.######.\n");
    // Inner corners: black with a three-pixel hook in one corner.
    EXPECT_EQ(tileOf(alt, 1), "########\n########\n########\n########\n########\n#+######\n#++#####\n########\n");
    EXPECT_EQ(tileOf(alt, 2), "########\n#++#####\n#+######\n########\n########\n########\n########\n########\n");
    EXPECT_EQ(tileOf(alt, 4), "########\n#####++#\n######+#\n########\n########\n########\n########\n########\n");
    EXPECT_EQ(tileOf(alt, 8), "########\n########\n########\n########\n########\n######+#\n#####++#\n########\n");
    for (int m : {0, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(tileOf(alt, m), tileOf(sheet, m)) << m;
}

TEST_F(AutoTiling, ASheetInstanceServesAsTheTileGraphic) {
    // The single wall of a 3 × 3 map shows frame 0 (the outline); empty cells are not drawn.
    auto map = load({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3, Mode::AUTO);
    ASSERT_TRUE(map->frames);
    EXPECT_EQ(map->frames->frames.size(), 16u);
    EXPECT_EQ(map->_tileObjects.size(), 17u);  // the starting index 1, then one per frame
    EXPECT_EQ(map->_tileObjects[1]->frame, map->frames->frames[0]);
    EXPECT_FALSE(map->_tileObjects[0]->visible);
    EXPECT_EQ(map->_tileObjects[0]->allowCollisions, 0);
    EXPECT_EQ(map->get_width(), 24);
}
