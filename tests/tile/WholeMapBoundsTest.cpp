// One bound for a whole map: the ids its tile layers decode, counted across the layers, so that many
// layers, each within the bound of one, cannot make a small file take gigabytes; and the maps Tiled
// opens stay well inside it.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TmxText.h"
#include "runtime/Error.h"
#include "support/CountingAllocator.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;

namespace {

constexpr int64_t kMaxCells = int64_t{5} << 20;  // 2048 x 2560

const std::string kZlib = " encoding=\"base64\" compression=\"zlib\"";

// `ids` empty cells as a layer's zlib data.
std::string zeros(int64_t ids) { return tmx::base64(tmx::deflate(std::vector<uint8_t>(ids * 4, 0))); }

std::string layers(int count, int width, int height, const std::string& data) {
    std::string text;
    for (int i = 0; i < count; ++i) text += tmx::layer("l" + std::to_string(i), width, height, kZlib, data);
    return text;
}

struct Load {
    std::string error;
    int decoded = 0;      // layers decoded before the error
    long long bytes = 0;  // allocated in all
};

// Reads the map and decodes its tile layers in order, as the level loader does, up to the first
// error. It stops early once the allocations pass `budget`: the faults this looks for would go on
// to take gigabytes.
Load load(const std::string& text, long long budget) {
    Load out;
    const long long before = testsupport::allocatedBytes;
    try {
        auto map = tmx::read(text);
        for (auto& layer : map->layers) {
            static_cast<TiledTileLayer&>(*layer).get_tileArray();
            ++out.decoded;
            if (testsupport::allocatedBytes - before > budget) break;
        }
    } catch (const runtime::Error& e) {
        out.error = e.what();
    }
    out.bytes = testsupport::allocatedBytes - before;
    return out;
}

}  // namespace

TEST(WholeMapBounds, LargeMapsThatTiledOpensAreRead) {
    // 2100 x 2100 cells in one layer, and four layers of 1100 x 1100, every id a tile of the set.
    struct Case {
        const char* what;
        int side;
        int count;
    };
    for (Case c : {Case{"one layer of 2100 x 2100", 2100, 1}, Case{"four layers of 1100 x 1100", 1100, 4}}) {
        std::vector<uint32_t> ids(size_t(c.side) * c.side);
        for (size_t i = 0; i < ids.size(); ++i) ids[i] = 1 + i % 38;
        const std::string side = std::to_string(c.side);
        auto map = tmx::read(
            "<map width=\"" + side + "\" height=\"" + side + "\" tilewidth=\"16\" tileheight=\"16\">" + tmx::kTilesetT +
            layers(c.count, c.side, c.side, tmx::base64(tmx::deflate(tmx::littleEndian(ids)))) + "</map>");
        ASSERT_EQ(map->layers.size(), size_t(c.count)) << c.what;
        for (auto& layer : map->layers) {
            const auto& tileArray = static_cast<TiledTileLayer&>(*layer).get_tileArray();
            ASSERT_EQ(tileArray.size(), ids.size()) << c.what;
            EXPECT_EQ(tileArray.back(), static_cast<int32_t>(ids.back())) << c.what;
        }
    }
}

TEST(WholeMapBounds, ManyLayersEachInBoundAreRefusedBeforeTheyAllocate) {
    // The most a map may hold: 80 layers of 256 x 256, every cell decoded. What that allocates is
    // the budget of every map below, with room to spare; 64 full layers would take 10 GB.
    const Load most = load(tmx::doc(layers(80, 256, 256, zeros(256 * 256))), LLONG_MAX);
    ASSERT_EQ(most.error, "");
    ASSERT_EQ(most.decoded, 80);
    const long long budget = most.bytes * 3 / 2;

    const std::string full = zeros(kMaxCells);
    const std::string idsPast = "TMX map - data of its tile layers holds more than 5242880 tile ids";
    struct Case {
        const char* what;
        std::string layers;
        std::string error;
        int decoded;
    };
    const Case cases[] = {
        {"64 layers of 2048 x 2560", layers(64, 2048, 2560, full), idsPast, 1},
        // Ids are not compared with the declared cells: the map's bound holds for them on its own.
        {"64 layers of 4 x 2, each with 2048 x 2560 ids", layers(64, 4, 2, full), idsPast, 1},
        // Declared cells cost nothing until they are decoded.
        {"64 layers of 2048 x 2560, each with one id", layers(64, 2048, 2560, zeros(1)), "", 64},
    };
    for (const Case& c : cases) {
        const Load l = load(tmx::doc(c.layers), budget);
        EXPECT_EQ(l.error, c.error) << c.what;
        EXPECT_EQ(l.decoded, c.decoded) << c.what;
        EXPECT_LE(l.bytes, budget) << c.what;
    }
}

TEST(WholeMapBounds, EveryEncodingCountsAgainstTheIdsLeft) {
    // One id left after the first layer. A refused layer keeps what it read, and that counts too.
    auto map = tmx::read(tmx::doc(
        tmx::layer("big", 4, 2, kZlib, zeros(kMaxCells - 1)) + tmx::layer("csv", 4, 2, " encoding=\"csv\"", "1,2") +
        tmx::layer("plain", 4, 2, " encoding=\"base64\"", "AQAAAA==") + tmx::layer("zlib", 4, 2, kZlib, zeros(1)) +
        tmx::layer("empty", 4, 2, kZlib, zeros(0))));
    struct Case {
        const char* layer;
        std::string error;
        std::vector<int32_t> kept;
    };
    const std::string idsPast = "TMX map - data of its tile layers holds more than 5242880 tile ids";
    const Case cases[] = {
        {"csv", idsPast, {1}},
        {"plain", idsPast, {}},
        {"zlib", idsPast, {}},
        {"empty", "", {}},  // a layer without ids is never refused
    };
    EXPECT_EQ(static_cast<TiledTileLayer&>(*map->getLayer("big")).get_tileArray().size(), size_t(kMaxCells - 1));
    for (const Case& c : cases) {
        auto& layer = static_cast<TiledTileLayer&>(*map->getLayer(c.layer));
        std::string error;
        try {
            layer.get_tileArray();
        } catch (const runtime::Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.layer;
        EXPECT_EQ(layer.get_tileArray(), c.kept) << c.layer;
    }
    // The bytes of a layer handed out, not kept, are bounded by the layer alone.
    EXPECT_EQ(static_cast<TiledTileLayer&>(*map->getLayer("zlib")).getByteArrayData()->get_length(), 4u);
}
