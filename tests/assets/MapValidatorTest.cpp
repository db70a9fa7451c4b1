// Checks the three committed maps for what the exploration state relies on: the file structure, the
// doors and their entrances, statues, chests, and that everything the hero must reach is reachable.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <zlib.h>

#include <deque>
#include <map>
#include <set>

#include "shell/DefaultAssetLibrary.h"

namespace {

struct Object {
    std::string name;
    int x, y, w, h;
    std::map<std::string, std::string> props;
};

struct Level {
    int id = 0;
    int size = 0;
    std::map<std::string, std::vector<uint32_t>> layers;
    std::vector<Object> objects;

    std::vector<const Object*> named(const std::string& n) const {
        std::vector<const Object*> out;
        for (const auto& o : objects) {
            if (o.name == n) out.push_back(&o);
        }
        return out;
    }
    const Object* entrance(const std::string& id) const {
        for (const Object* e : named("entrance")) {
            if (e->props.at("id") == id) return e;
        }
        return nullptr;
    }
};

std::vector<uint8_t> base64(const std::string& text) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        auto at = alphabet.find(c);
        if (at == std::string::npos) continue;
        int v = static_cast<int>(at);
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    return out;
}

Level load(int id) {
    Level level;
    level.id = id;
    DefaultAssetLibrary lib;
    std::string text = *lib.getText("assets/maps/" + std::to_string(id) + ".tmx");
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str()));
    auto map = doc.child("map");
    level.size = map.attribute("width").as_int();
    EXPECT_EQ(map.attribute("height").as_int(), level.size);
    EXPECT_EQ(map.attribute("tilewidth").as_int(), 16);
    EXPECT_EQ(map.attribute("tileheight").as_int(), 16);
    EXPECT_STREQ(map.attribute("version").value(), "1.0");
    auto tileset = map.child("tileset");
    EXPECT_STREQ(tileset.attribute("name").value(), "t");
    EXPECT_EQ(tileset.attribute("firstgid").as_int(), 1);
    EXPECT_STREQ(tileset.child("image").attribute("source").value(), "tiles.png");
    EXPECT_EQ(tileset.child("image").attribute("width").as_int(), 608);
    EXPECT_EQ(tileset.child("image").attribute("height").as_int(), 16);
    for (auto layer : map.children("layer")) {
        std::string name = layer.attribute("name").value();
        EXPECT_STREQ(layer.child("properties").find_child_by_attribute("property", "name", "set").attribute("value").value(), "t")
            << name;
        auto data = layer.child("data");
        EXPECT_STREQ(data.attribute("encoding").value(), "base64");
        EXPECT_STREQ(data.attribute("compression").value(), "zlib");
        // The reader skips only blanks, CR and LF between groups of four.
        std::string payload = data.text().get();
        for (char c : payload) {
            EXPECT_TRUE(c != '\t') << name;
        }
        auto packed = base64(payload);
        std::vector<uint8_t> raw(static_cast<size_t>(level.size) * level.size * 4);
        uLongf rawSize = raw.size();
        EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK) << name;
        EXPECT_EQ(rawSize, raw.size()) << name;
        std::vector<uint32_t> cells(raw.size() / 4);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = raw[4 * i] | raw[4 * i + 1] << 8 | raw[4 * i + 2] << 16 | static_cast<uint32_t>(raw[4 * i + 3]) << 24;
        for (uint32_t g : cells) {
            EXPECT_LE(g, 38u) << name;
        }
        level.layers[name] = cells;
        if (name == "cl") {
            EXPECT_LT(layer.attribute("opacity").as_double(1.0), 1.0);
        }
    }
    EXPECT_EQ(level.layers.size(), 3u);
    EXPECT_TRUE(level.layers.count("bg-0") && level.layers.count("bg-1") && level.layers.count("cl"));
    auto group = map.find_child_by_attribute("objectgroup", "name", "obj");
    EXPECT_TRUE(group);
    for (auto o : group.children("object")) {
        Object obj{o.attribute("name").value(), o.attribute("x").as_int(), o.attribute("y").as_int(),
                   o.attribute("width").as_int(), o.attribute("height").as_int(), {}};
        for (auto p : o.child("properties").children("property")) obj.props[p.attribute("name").value()] = p.attribute("value").value();
        level.objects.push_back(obj);
    }
    return level;
}

class Maps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < 3; ++i) levels.push_back(load(i));
    }
    static std::vector<Level> levels;
};
std::vector<Level> Maps::levels;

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
                if (target(*back).first != l.id) continue;
                bool overlaps = e->x < back->x + back->w && back->x < e->x + 16 && e->y < back->y + back->h && back->y < e->y + 16;
                EXPECT_FALSE(overlaps);
                bool besideX = (e->x + 16 == back->x || back->x + back->w == e->x) && e->y >= back->y && e->y < back->y + back->h;
                bool besideY = (e->y + 16 == back->y || back->y + back->h == e->y) && e->x >= back->x && e->x < back->x + back->w;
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

TEST_F(Maps, EverythingTheHeroNeedsIsReachableAndEnclosed) {
    for (const Level& l : levels) {
        const int n = l.size;
        const auto& cl = l.layers.at("cl");
        std::vector<char> blocked(static_cast<size_t>(n) * n, 0), door(static_cast<size_t>(n) * n, 0);
        for (int i = 0; i < n * n; ++i) blocked[static_cast<size_t>(i)] = cl[static_cast<size_t>(i)] != 0;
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
            if (door[static_cast<size_t>(c)]) continue;  // stepping on a door leaves the map
            EXPECT_TRUE(x > 0 && y > 0 && x < n - 1 && y < n - 1) << "walkable edge at " << x << "," << y << " map " << l.id;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
                int nc = ny * n + nx;
                if (seen[static_cast<size_t>(nc)] || blocked[static_cast<size_t>(nc)]) continue;
                seen[static_cast<size_t>(nc)] = 1;
                queue.push_back(nc);
            }
        }
        auto reached = [&](int px, int py) { return seen[static_cast<size_t>(py / 16 * n + px / 16)] != 0; };
        for (const Object* e : l.named("entrance")) EXPECT_TRUE(reached(e->x, e->y)) << "entrance " << e->props.at("id") << " map " << l.id;
        for (const char* solid : {"chest", "statue", "morvath"})
            for (const Object* o : l.named(solid)) EXPECT_TRUE(reached(o->x, o->y + 16)) << solid << " map " << l.id;
        for (const Object* d : l.named("door")) EXPECT_TRUE(reached(d->x, d->y)) << "door map " << l.id;
        if (l.id == 0) {
            EXPECT_TRUE(reached(880, 656)) << "secret spot";
        }
    }
}

}  // namespace
