// One bound for a whole map: the cells its tile layers declare and the ids they decode, counted
// across the layers, so that many layers, each within the bound of one, cannot make a small file
// take gigabytes.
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

constexpr int64_t kMaxCells = int64_t{1} << 22;  // 2048 x 2048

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

TEST(WholeMapBounds, ManyLayersEachInBoundAreRefusedBeforeTheyAllocate) {
    // The most a map may hold: 64 layers of 256 x 256, every cell decoded. What that allocates is
    // the budget of every map below, with room to spare; 64 full layers would take 7 GB.
    const Load most = load(tmx::doc(layers(64, 256, 256, zeros(256 * 256))), LLONG_MAX);
    ASSERT_EQ(most.error, "");
    ASSERT_EQ(most.decoded, 64);
    const long long budget = most.bytes * 3 / 2;

    const std::string full = zeros(kMaxCells);
    struct Case {
        const char* what;
        std::string layers;
        std::string error;
        int decoded;
    };
    const Case cases[] = {
        {"64 layers of 2048 x 2048", layers(64, 2048, 2048, full),
         "TMX map of 2 tile layers holds more than 4194304 tiles", 0},
        {"65 layers of 256 x 256", layers(65, 256, 256, ""), "TMX map of 65 tile layers holds more than 4194304 tiles",
         0},
        // Ids are not compared with the declared cells: the map's bound holds for them on its own.
        {"64 layers of 4 x 2, each with 2048 x 2048 ids", layers(64, 4, 2, full),
         "TMX map - data of its tile layers holds more than 4194304 tile ids", 1},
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
    const std::string idsPast = "TMX map - data of its tile layers holds more than 4194304 tile ids";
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
