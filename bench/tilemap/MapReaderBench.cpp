// The map-file reader on maps of many tile sets, the shapes whose read time must grow with the
// file's size and not with its size times its tile sets:
// - 80,000 sets without a count (each an unread tile-set file), which the map narrows to the ids
//   below the next set's first id (3.6 MB of map text);
// - 20,000 one-tile sets and a 2048 × 2048 zlib layer whose cells cycle through 256 ids no set owns,
//   so that every cell misses the layer's recent ids and asks for its owner (2.5 MB).
// Each figure is the whole read: parsing the text, the map, and decoding the layer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "tile/TmxText.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;

namespace {

std::string mapOf(int width, int height, const std::string& children) {
    return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" tilewidth=\"16\" tileheight=\"16\">\n" + children + "</map>\n";
}

std::string uncountedSets(int sets) {
    std::string children;
    for (int i = 0; i < sets; ++i)
        children += " <tileset firstgid=\"" + std::to_string(1 + 7 * i) + "\" source=\"gone.tsx\"/>\n";
    return mapOf(4, 2, children);
}

std::string oneTileSets(int sets, int side, int unownedIds) {
    std::string children;
    for (int i = 0; i < sets; ++i) {
        children += " <tileset firstgid=\"" + std::to_string(1 + 2 * i) + "\" name=\"s" + std::to_string(i) +
                    "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\"><image source=\"s.png\"/></tileset>\n";
    }
    // Even ids lie between the sets' ranges and are owned by none.
    std::vector<uint32_t> ids(static_cast<size_t>(side) * side);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<uint32_t>(2 * (1 + i % unownedIds));
    children += " " +
                tmx::layer("l", side, side, " encoding=\"base64\" compression=\"zlib\"",
                           tmx::base64(tmx::deflate(tmx::littleEndian(ids)))) +
                "\n";
    return mapOf(side, side, children);
}

size_t readAll(const std::string& text) {
    TiledMap map(TiledXml::parse(text));
    size_t ids = map.tilesetArray.size();
    for (const auto& layer : map.layers)
        if (layer->type == TiledLayerType::TILE) ids += static_cast<TiledTileLayer&>(*layer).get_tileArray().size();
    return ids;
}

void read(benchmark::State& state, const std::string& text, const std::string& label) {
    // The unread file is named once in the trace output; it is not what is measured.
    runtime::setTraceSink([](const std::string&) {});
    for (auto _ : state) benchmark::DoNotOptimize(readAll(text));
    runtime::setTraceSink(nullptr);
    state.SetLabel(label + ", " + std::to_string(text.size() / 1000) + " kB");
}

void BM_ReadUncountedSets(benchmark::State& state) {
    static const std::string text = uncountedSets(80000);
    read(state, text, "80,000 sets without a count");
}

void BM_ReadOneTileSetsAndUnownedCells(benchmark::State& state) {
    static const std::string text = oneTileSets(20000, 2048, 256);
    read(state, text, "20,000 one-tile sets, 2048 x 2048 cells of 256 unowned ids");
}

}  // namespace

BENCHMARK(BM_ReadUncountedSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOneTileSetsAndUnownedCells)->Unit(benchmark::kMillisecond);
