// Checks the three committed maps, read by the game's own map reader, for what the exploration state
// relies on: the file structure, the doors and their entrances, statues, chests, and that everything
// the hero must reach is reachable.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/assets/Assets.h"
#include "shell/DefaultAssetLibrary.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

namespace {

using namespace tovrina::addons::editors::tiled;

// Copy of a map object with its rectangle in pixels, so that a Level stays usable after the
// TiledMap is gone. Properties are looked up with at(), which throws when one is missing.
struct Object {
    std::string name;
    int x, y, w, h;
    std::map<std::string, std::string> props;
};

// One map as the tests see it. size is in tiles and serves as width and height, since load expects
// square maps. A layer's cells lie row by row: cell (x, y) is at y * size + x.
struct Level {
    int id = 0;
    int size = 0;
    std::map<std::string, std::vector<int32_t>> layers;
    std::vector<Object> objects;

    // The pointers refer into objects, so they are good only while that vector is left unchanged.
    // No match gives an empty list.
    std::vector<const Object*> named(const std::string& n) const {
        std::vector<const Object*> out;
        for (const auto& o : objects) {
            if (o.name == n) out.push_back(&o);
        }
        return out;
    }
    // Ids are compared as text, and the first match in file order wins. Null means there is no
    // such entrance.
    const Object* entrance(const std::string& id) const {
        for (const Object* e : named("entrance")) {
            if (e->props.at("id") == id) return e;
        }
        return nullptr;
    }
};

// The file as stored: every line ends in CR LF.
void expectCrLf(const std::string& path) {
    std::string text = *platform::assets::Assets::getText(path);
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two checks are needed: one rejects an LF without a CR before it, the other a CR without
        // an LF after it.
        if (text[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << path << " byte " << i;
        } else if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << path << " byte " << i;
        }
    }
    EXPECT_GT(lines, 10u) << path;
    // The loop cannot notice a last line that lacks its line end, so the final two bytes are
    // checked separately.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << path;
}

// The map read by the game's own reader, with what the exploration state relies on checked on the way.
Level load(int id) {
    // gtest's ASSERT macros need a function returning void, so this one uses EXPECT and returns
    // the unfinished level by hand where a null pointer would be used next.
    Level level;
    level.id = id;
    const std::string path = "assets/maps/" + std::to_string(id) + ".tmx";
    expectCrLf(path);
    TiledMap map(path);
    level.size = map.width;
    EXPECT_EQ(map.height, level.size);
    EXPECT_EQ(map.tileWidth, 16);
    EXPECT_EQ(map.tileHeight, 16);
    EXPECT_EQ(map.version, "1.0");
    EXPECT_EQ(map.orientation, "orthogonal");
    EXPECT_EQ(map.tilesetArray.size(), 1u);
    auto tileset = map.getTileSet("t");
    EXPECT_TRUE(tileset);
    if (!tileset) return level;
    // With a first id of 1, a stored id n means tile n - 1 of the sheet and 0 means empty, so 38
    // tiles use the ids 1 to 38.
    EXPECT_EQ(tileset->firstGID, 1);
    EXPECT_EQ(tileset->imageSource, "tiles.png");
    EXPECT_EQ(tileset->tileWidth, 16);
    EXPECT_EQ(tileset->tileHeight, 16);
    EXPECT_EQ(tileset->numTiles, 38);  // a 608 × 16 sheet

    std::vector<std::string> order;
    for (const auto& layer : map.layers) order.push_back(layer->name);
    EXPECT_EQ(order, (std::vector<std::string>{"bg-0", "bg-1", "cl", "obj"}));
    for (const auto& layer : map.layers) {
        if (layer->type != TiledLayerType::TILE) continue;
        auto& tiles = static_cast<TiledTileLayer&>(*layer);
        const std::string& name = tiles.name;
        EXPECT_EQ(tiles.properties->get("set"), "t") << name;
        EXPECT_STREQ(tiles.xmlData.node.attribute("encoding").value(), "base64");
        EXPECT_STREQ(tiles.xmlData.node.attribute("compression").value(), "zlib");
        EXPECT_EQ(tiles.width, level.size);
        const std::vector<int32_t>& cells = tiles.get_tileArray();
        EXPECT_EQ(cells.size(), static_cast<size_t>(level.size) * level.size) << name;
        // Every stored id is a tile of "t" or empty, without flip flags.
        auto raw = tiles.getByteArrayData();
        // Tiled keeps flip flags in the top bits of the 32-bit id. Read unsigned, a horizontally
        // flipped tile 1 is 0x80000001, far above 38, so the highest value exposes any flag.
        uint32_t highest = 0;
        while (raw->get_bytesAvailable() >= 4) highest = std::max(highest, raw->readUnsignedInt());
        EXPECT_LE(highest, 38u) << name;
        level.layers[name] = cells;
        EXPECT_TRUE(tiles.visible);
        if (name == "cl") {
            EXPECT_LT(tiles.opacity, 1.0);
        } else {
            EXPECT_EQ(tiles.opacity, 1.0);
        }
    }
    auto group = std::dynamic_pointer_cast<TiledObjectLayer>(map.getLayer("obj"));
    EXPECT_TRUE(group);
    if (!group) return level;
    // Only map 1 marks its object group hidden.
    EXPECT_EQ(group->visible, id != 1);
    for (const auto& o : group->objects) {
        EXPECT_EQ(o->objectType, TiledObject::RECTANGLE);
        level.objects.push_back({o->name, o->x, o->y, o->width, o->height, o->properties->keys});
    }
    return level;
}

class Maps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // load reads through Assets, so the library has to be in place first. Loading in the order
        // 0, 1, 2 makes a level's index equal to its map id, which the tests rely on when they
        // follow a door.
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
        for (int i = 0; i < 3; ++i) levels.push_back(load(i));
    }
    static void TearDownTestSuite() { platform::assets::Assets::reset(); }
    static std::vector<Level> levels;
};
std::vector<Level> Maps::levels;

// Splits a door's "to" at the first dash into map id and entrance id: "0-1" gives {0, 1}. stoi
// throws if either part does not start with a number.
std::pair<int, int> target(const Object& door) {
    const std::string& to = door.props.at("to");
    auto dash = to.find('-');
    return {std::stoi(to.substr(0, dash)), std::stoi(to.substr(dash + 1))};
}

TEST_F(Maps, SizesAndObjectsOnTheGrid) {
    EXPECT_EQ(levels[0].size, 64);
    EXPECT_EQ(levels[1].size, 96);
    EXPECT_EQ(levels[2].size, 96);
    for (const Level& l : levels) {
        for (const Object& o : l.objects) {
            EXPECT_EQ(o.x % 16, 0) << l.id << " " << o.name;
            EXPECT_EQ(o.y % 16, 0) << l.id << " " << o.name;
            EXPECT_GT(o.w, 0);
            EXPECT_EQ(o.w % 16, 0);
            EXPECT_EQ(o.h % 16, 0);
            EXPECT_LE(o.x + o.w, l.size * 16);
            EXPECT_LE(o.y + o.h, l.size * 16);
        }
    }
}

TEST_F(Maps, FixedObjectsOfTheStory) {
    const Level& m0 = levels[0];
    EXPECT_TRUE(m0.entrance("0"));
    EXPECT_TRUE(m0.entrance("1"));
    ASSERT_EQ(m0.named("statue").size(), 1u);
    EXPECT_EQ(m0.named("statue")[0]->props.at("id"), "2");
    bool backDoor = false;
    for (const Object* d : levels[1].named("door")) {
        // In tiles this door starts at column 47 of row 95, the bottom row of a 96-tile map, and
        // is 5 tiles wide. It leads to entrance 1 of map 0.
        if (d->x == 752 && d->y == 1520 && d->w == 80 && d->h == 16 && d->props.at("to") == "0-1") backDoor = true;
    }
    EXPECT_TRUE(backDoor);
    EXPECT_GE(levels[1].named("statue").size(), 1u);
    EXPECT_EQ(levels[2].named("morvath").size(), 1u);
    EXPECT_EQ(m0.named("morvath").size() + levels[1].named("morvath").size(), 0u);
}

TEST_F(Maps, ChestIdsCountUpToTheNewGameRecord) {
    const size_t expected[] = {1, 11, 0};
    for (const Level& l : levels) {
        // Comparing both the list and the set with the expected count rules out duplicates; with 0
        // as the smallest and count - 1 as the largest, the ids must be exactly 0 to count - 1.
        // Map 1 thus has 0 to 10.
        std::set<int> ids;
        for (const Object* c : l.named("chest")) ids.insert(std::stoi(c->props.at("id")));
        EXPECT_EQ(l.named("chest").size(), expected[l.id]);
        EXPECT_EQ(ids.size(), expected[l.id]);
        if (!ids.empty()) {
            EXPECT_EQ(*ids.begin(), 0);
            EXPECT_EQ(*ids.rbegin(), static_cast<int>(expected[l.id]) - 1);
        }
    }
}

TEST_F(Maps, DoorsLeadBesideTheDoorBack) {
    for (const Level& l : levels) {
        for (const Object* door : l.named("door")) {
            auto [mapId, entranceId] = target(*door);
            ASSERT_GE(mapId, 0);
            ASSERT_LT(mapId, 3);
            const Level& there = levels[static_cast<size_t>(mapId)];
            const Object* e = there.entrance(std::to_string(entranceId));
            ASSERT_TRUE(e) << "door " << door->props.at("to") << " on map " << l.id;
            // The entrance touches a door back to this map along an edge, without overlapping any door.
            bool beside = false;
            for (const Object* back : there.named("door")) {
                // Doors to other maps are passed over, so the overlap and edge checks below
                // concern the doors that lead back.
                if (target(*back).first != l.id) continue;
                // The entrance counts as one 16-pixel tile. Strict comparisons let the two
                // rectangles share an edge without counting as overlapping.
                bool overlaps =
                    e->x < back->x + back->w && back->x < e->x + 16 && e->y < back->y + back->h && back->y < e->y + 16;
                EXPECT_FALSE(overlaps);
                // Touching corners are not enough: the entrance's top must also lie within the
                // door's height. In besideY, an entrance at (768, 1504) would touch a door at
                // (752, 1520) from above, since 1504 + 16 = 1520.
                bool besideX =
                    (e->x + 16 == back->x || back->x + back->w == e->x) && e->y >= back->y && e->y < back->y + back->h;
                bool besideY =
                    (e->y + 16 == back->y || back->y + back->h == e->y) && e->x >= back->x && e->x < back->x + back->w;
                beside = beside || besideX || besideY;
            }
            EXPECT_TRUE(beside) << "door " << door->props.at("to") << " on map " << l.id;
        }
    }
}

TEST_F(Maps, StatuesStandAboveTheirEntrance) {
    for (const Level& l : levels) {
        for (const Object* s : l.named("statue")) {
            const Object* e = l.entrance(s->props.at("id"));
            ASSERT_TRUE(e) << "statue " << s->props.at("id") << " on map " << l.id;
            EXPECT_EQ(e->x, s->x);
            EXPECT_EQ(e->y, s->y + 16);
        }
    }
}

// Walks each map breadth first from its arrival points over the cells that are not blocked, then
// checks that the wanted places were reached. During the walk, an open cell on the map's rim is a
// failure.
TEST_F(Maps, EverythingTheHeroNeedsIsReachableAndEnclosed) {
    for (const Level& l : levels) {
        const int n = l.size;
        const auto& cl = l.layers.at("cl");
        std::vector<char> blocked(static_cast<size_t>(n) * n, 0), door(static_cast<size_t>(n) * n, 0);
        for (int i = 0; i < n * n; ++i) blocked[static_cast<size_t>(i)] = cl[static_cast<size_t>(i)] != 0;
        // A solid object blocks the one tile under its top-left corner, whatever its size.
        for (const char* solid : {"chest", "statue", "morvath"})
            for (const Object* o : l.named(solid)) blocked[static_cast<size_t>(o->y / 16 * n + o->x / 16)] = 1;
        for (const Object* d : l.named("door"))
            for (int y = d->y / 16; y < (d->y + d->h) / 16; ++y)
                for (int x = d->x / 16; x < (d->x + d->w) / 16; ++x) door[static_cast<size_t>(y * n + x)] = 1;
        // Arrivals: the entrances that doors lead to, and the new-game start.
        std::deque<int> queue;
        std::vector<char> seen(static_cast<size_t>(n) * n, 0);
        auto start = [&](const Object* e) {
            int c = e->y / 16 * n + e->x / 16;
            EXPECT_FALSE(blocked[static_cast<size_t>(c)]) << "entrance on a wall, map " << l.id;
            if (!seen[static_cast<size_t>(c)]) seen[static_cast<size_t>(c)] = 1, queue.push_back(c);
        };
        for (const Level& other : levels) {
            for (const Object* d : other.named("door")) {
                if (target(*d).first == l.id) start(l.entrance(std::to_string(target(*d).second)));
            }
        }
        if (l.id == 0) start(l.entrance("0"));
        ASSERT_FALSE(queue.empty());
        while (!queue.empty()) {
            int c = queue.front();
            queue.pop_front();
            int x = c % n, y = c / n;
            // This must come before the rim check, because doors such as the one on row 95 of map
            // 1 lie on the rim. They stay marked as seen but are not walked through.
            if (door[static_cast<size_t>(c)]) continue;  // stepping on a door leaves the map
            EXPECT_TRUE(x > 0 && y > 0 && x < n - 1 && y < n - 1)
                << "walkable edge at " << x << "," << y << " map " << l.id;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                // Without this test a step left from column 0 would land on the last cell of the
                // row above.
                if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
                int nc = ny * n + nx;
                if (seen[static_cast<size_t>(nc)] || blocked[static_cast<size_t>(nc)]) continue;
                // Marked when queued rather than when taken out, so no cell is queued twice and
                // the loop ends.
                seen[static_cast<size_t>(nc)] = 1;
                queue.push_back(nc);
            }
        }
        // Takes pixels: (880, 656) on the 64-tile map 0 is column 55, row 41, cell 41 * 64 + 55 =
        // 2679.
        auto reached = [&](int px, int py) { return seen[static_cast<size_t>(py / 16 * n + px / 16)] != 0; };
        for (const Object* e : l.named("entrance"))
            EXPECT_TRUE(reached(e->x, e->y)) << "entrance " << e->props.at("id") << " map " << l.id;
        // These tiles are blocked and cannot be reached themselves, so the tile below each is
        // tested instead.
        for (const char* solid : {"chest", "statue", "morvath"})
            for (const Object* o : l.named(solid)) EXPECT_TRUE(reached(o->x, o->y + 16)) << solid << " map " << l.id;
        for (const Object* d : l.named("door")) EXPECT_TRUE(reached(d->x, d->y)) << "door map " << l.id;
        if (l.id == 0) {
            EXPECT_TRUE(reached(880, 656)) << "secret spot";
        }
    }
}

}  // namespace
