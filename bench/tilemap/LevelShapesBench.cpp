// Levels of the shapes real maps have, and the hostile files the level loader must keep cheap, each
// loaded by the level loader in a fresh process on a headless game shown at twice its size. For each
// level it prints whether it loaded (or the error that refused it), the load's wall time, then, with
// every screen of the level drawn in turn (three frames a screen) and every cell collided, what the
// process grew by (resident memory, and its peak) and, for the frames, how the first frame of each
// screen compares with a later frame of the same screen (CPU time of the main thread, median and
// worst ratio over the screens; the whole frame, and the tile maps' quads alone). The last level is
// one at the loader's bounds, drawn one frame a screen, for the most memory a level can take.
//   bench_level_shapes            every level
//   bench_level_shapes <n>        level n alone
//   bench_level_shapes <n> each   level n alone, with the figures of each screen
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/LevelShapes.h"
#include "tessik/LevelBudget.h"
#include "tessik/TesTiled.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovState.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/tile/TovTilemap.h"

using testsupport::LevelShape;
using tovrina::TovG;

namespace {

struct Level {
    std::string name;
    LevelShape shape;  // used when text is empty
    std::string text;
    std::vector<testsupport::TileSetShape> sheets = {};  // served as "s<k>.png" with a text
    int framesPerScreen = 3;
};

// Levels that fill the level's budget, each by one part as far as it goes (with the least of the
// others it needs), and one of every part at once: what any level may take. Each is drawn one
// frame a screen.
using testsupport::LayerCells;
using testsupport::TileSetShape;

// The text of a level with `layers`, each of its tile map's width and height, over `sets`; each
// layer's element declares its own cells when `ownSizes`.
std::string budgetLevelText(int32_t width, int32_t height, const std::vector<TileSetShape>& sets,
                            const std::vector<LayerCells>& layers,
                            const std::vector<std::pair<int, int>>& ownSizes = {}, int32_t mapTile = 16) {
    std::string text = testsupport::levelTextOf(width, height, sets, layers);
    for (size_t k = 0; k < ownSizes.size(); ++k) {
        const std::string name = "name=\"bg-" + std::to_string(k) + "\" width=\"" + std::to_string(width) +
                                 "\" height=\"" + std::to_string(height) + "\"";
        text.replace(text.find(name), name.size(),
                     "name=\"bg-" + std::to_string(k) + "\" width=\"" + std::to_string(ownSizes[k].first) +
                         "\" height=\"" + std::to_string(ownSizes[k].second) + "\"");
    }
    if (mapTile != 16) {
        const std::string mapTiles = "tilewidth=\"16\" tileheight=\"16\">";  // the map's, the first in the text
        text.replace(text.find(mapTiles), mapTiles.size(),
                     "tilewidth=\"" + std::to_string(mapTile) + "\" tileheight=\"" + std::to_string(mapTile) + "\">");
    }
    return text;
}

// Every cell the reader decodes, as plain base64 (the largest document), in one layer copied into a
// second tile map.
Level mostCells() {
    const int32_t width = 2048,
                  height = static_cast<int32_t>(tovrina::addons::editors::tiled::TiledMap::MAX_CELLS / width);
    LayerCells layer{0, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (size_t c = 0; c < layer.ids.size(); ++c) layer.ids[c] = static_cast<uint32_t>(1 + c % 38);
    layer.zlib = false;
    const std::vector<TileSetShape> sets = {{1, 38, 38}};
    std::string text = budgetLevelText(width, height, sets, {layer});
    const std::string set = "<property name=\"set\" value=\"s0\"/>";
    text.replace(text.find(set), set.size(), set + "<property name=\"copy\" value=\"shade\"/>");
    return {"cells: the most the reader decodes, copied", {}, text, sets, 1};
}

// The text with a tile set "ids" before the others, a sheet without a tile size: it owns every id
// below the next set's first id, so that cells may hold them (a layer keeps only ids a set owns).
std::string withIdsBelow(std::string text) {
    text.insert(text.find(" <tileset"),
                " <tileset firstgid=\"1\" name=\"ids\"><image source=\"ids.png\"/></tileset>\n");
    return text;
}

// One layer of distinct tiles below its set's first id, each a tile object of its own.
Level mostTileObjects() {
    const int32_t width = 1024, height = 430;
    LayerCells layer{0, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (size_t c = 0; c < layer.ids.size(); ++c) layer.ids[c] = static_cast<uint32_t>(1 + c);
    const std::vector<TileSetShape> sets = {{width * height + 1, 38, 38}};
    return {"tile objects: 440,320 distinct tiles",
            {},
            withIdsBelow(budgetLevelText(width, height, sets, {layer})),
            sets,
            1};
}

// Sheets of 4096 x 4096 pixels (the most the decoder takes) in 64-pixel tiles, one layer of a cell
// over each: their bordered copies, and the last image while it is cut.
Level mostSheetPixels() {
    std::vector<TileSetShape> sets;
    std::vector<LayerCells> layers;
    for (int32_t k = 0; k < 5; ++k) {
        sets.push_back({1 + k * 4096, 4096, 64, 0, 0, 64});
        layers.push_back({static_cast<size_t>(k), {static_cast<uint32_t>(1 + k * 4096)}});
    }
    sets.push_back({1 + 5 * 4096, 2304, 64, 0, 0, 64});  // 36 rows of tiles more
    layers.push_back({5, {static_cast<uint32_t>(1 + 5 * 4096)}});
    return {"sheet pixels: 5.56 sheets of 4096 x 4096", {}, budgetLevelText(1, 1, sets, layers), sets, 1};
}

// One sheet cut into one-pixel tiles: a frame for every pixel.
Level mostSheetFrames() {
    const std::vector<TileSetShape> sets = {{1, 720 * 720, 720, 0, 0, 1}};
    return {"sheet frames: 518,400 one-pixel tiles", {}, budgetLevelText(1, 1, sets, {{0, {1}}}), sets, 1};
}

// Layers of one screen of one-pixel tiles, every cell drawn at every frame.
Level mostDrawing() {
    const int32_t width = 240, height = 256, layers = 18;
    const std::vector<TileSetShape> sets = {{1, 64, 8, 0, 0, 1}};
    std::vector<LayerCells> cells;
    for (int32_t i = 0; i < layers; ++i) {
        LayerCells layer{0, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
        for (size_t c = 0; c < layer.ids.size(); ++c) layer.ids[c] = static_cast<uint32_t>(1 + (c + i) % 64);
        cells.push_back(std::move(layer));
    }
    return {"drawing: 18 screens of one-pixel tiles", {}, budgetLevelText(width, height, sets, cells, {}, 1), sets, 1};
}

// One-cell layers over tile sets at first ids near the most a tile map's indices reach.
Level mostTileIndices() {
    const int32_t maps = 240;
    std::vector<TileSetShape> sets;
    std::vector<LayerCells> layers;
    for (int32_t k = 0; k < maps; ++k) {
        sets.push_back({(1 << 24) - 64 * (maps - k), 38, 38});
        layers.push_back({static_cast<size_t>(k), {static_cast<uint32_t>(sets.back().firstGid)}});
    }
    return {"tile indices: 240 tile maps of 16.7 M indices", {}, budgetLevelText(1, 1, sets, layers), sets, 1};
}

// Every part at once: the most cells (a layer of 2048 x 2469 and three screens of 240 x 256, the big
// layer copied), 80,000 distinct tiles in each copy of the big layer, a sheet of 4096 x 4096 and the
// three screens of one-pixel tiles drawn.
Level everyPart() {
    const int32_t width = 2048, height = 2469, screens = 3;
    std::vector<TileSetShape> sets = {{80001, 38, 38}, {90000, 4096, 64, 0, 0, 64}, {100000, 64, 8, 0, 0, 1}};
    std::vector<LayerCells> layers;
    LayerCells big{0, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (size_t c = 0; c < big.ids.size(); ++c) big.ids[c] = static_cast<uint32_t>(1 + c % 80000);
    layers.push_back(std::move(big));
    layers.push_back({1, {90000}});
    std::vector<std::pair<int, int>> sizes = {{width, height}, {1, 1}};
    for (int32_t i = 0; i < screens; ++i) {
        LayerCells screen{2, std::vector<uint32_t>(240 * 256)};
        for (size_t c = 0; c < screen.ids.size(); ++c) screen.ids[c] = static_cast<uint32_t>(100000 + (c + i) % 64);
        layers.push_back(std::move(screen));
        sizes.push_back({240, 256});
    }
    std::string text = withIdsBelow(budgetLevelText(width, height, sets, layers, sizes));
    const std::string set = "<property name=\"set\" value=\"s0\"/>";
    text.replace(text.find(set), set.size(), set + "<property name=\"copy\" value=\"shade\"/>");
    return {"every part at once", {}, text, sets, 1};
}

// Layers of one screen of one-pixel tiles each, every cell filled, as many as the reader's bound on
// cells lets a level hold: each frame draws every cell of every layer.
Level onePixelTilesLevel() {
    const int32_t width = 240, height = 256;  // the game's screen
    const int32_t layers =
        static_cast<int32_t>(tovrina::addons::editors::tiled::TiledMap::MAX_CELLS / (width * height));
    const std::vector<testsupport::TileSetShape> sets = {{1, 64, 8, 0, 0, 1}};
    std::vector<testsupport::LayerCells> cells;
    for (int32_t i = 0; i < layers; ++i) {
        testsupport::LayerCells layer{0, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
        for (size_t c = 0; c < layer.ids.size(); ++c) layer.ids[c] = static_cast<uint32_t>(1 + (c + i) % 64);
        cells.push_back(std::move(layer));
    }
    std::string text = testsupport::levelTextOf(width, height, sets, cells);
    const std::string mapTiles = "tilewidth=\"16\" tileheight=\"16\">";  // the map's, the first in the text
    text.replace(text.find(mapTiles), mapTiles.size(), "tilewidth=\"1\" tileheight=\"1\">");
    return {std::to_string(layers) + " layers of one-pixel tiles, one screen", {}, text, sets};
}

std::vector<Level> levels() {
    std::vector<Level> all;
    for (const LevelShape& shape : testsupport::realLevelShapes()) all.push_back({shape.name, shape, ""});
    // Many tile maps over one sheet of the most frames a level may cut (8-pixel tiles, so that its
    // pixels stay inside their bound): each tile map keeps what it needs of the sheet's frames.
    const std::vector<testsupport::TileSetShape> bigSheet = {{1, 81920, 256, 0, 0, 8}};
    all.push_back({"204 layers of 160x160 over a sheet of 81920 tiles", {"", 204, 160, 160, bigSheet, 320, 1.0}, ""});
    all.push_back({"204 one-cell layers over a sheet of 81920 tiles", {"", 204, 1, 1, bigSheet, 204, 1.0}, ""});
    all.push_back(onePixelTilesLevel());
    all.push_back(
        {"40 one-cell layers over first id 65000", {}, testsupport::smallLayersText(40, 65000, 65000, false)});
    all.push_back({"20 copied layers over first id 65000", {}, testsupport::smallLayersText(20, 65000, 65000, true)});
    all.push_back({"20000 empty layers", {}, testsupport::smallLayersText(20000, 1, 0, false)});
    all.push_back({"50000 empty layers", {}, testsupport::smallLayersText(50000, 1, 0, false)});
    all.push_back({"one layer over first id 65533", {}, testsupport::smallLayersText(1, 65533, 65533, false)});
    for (auto make :
         {mostCells, mostTileObjects, mostSheetPixels, mostSheetFrames, mostDrawing, mostTileIndices, everyPart})
        all.push_back(make());
    return all;
}

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Resident memory now, and at its peak, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Page faults of the process so far: memory touched for the first time since it was mapped.
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void runLevel(const Level& level, bool eachScreen) {
    runtime::setTraceSink([](const std::string&) {});
    TovG::initStatics();
    auto* hb = platform::backend::headless::HeadlessBackend::install();
    platform::Lib::create(
        [] {
            platform::Lib::current()->addChild(std::make_shared<tovrina::TovGame>(240, 256, nullptr, 1, 60, 60, true));
        },
        480, 512, 60.0, 0, 156, "bench");
    hb->step();
    platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    auto assets = std::make_shared<testsupport::LevelShapeAssets>();
    assets->images["assets/maps/tiles.png"] = testsupport::sheetOf({1, 38, 38});
    if (level.text.empty()) assets->setLevel(level.shape);
    else assets->texts["assets/maps/level.tmx"] = level.text;
    assets->setSheets(level.sheets);
    platform::assets::Assets::registerLibrary("shapes", assets);

    const double residentBefore = residentMiB(), peakBefore = peakMiB();
    std::printf("%-46s ", level.name.c_str());
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<tessik::TesTiled> loaded;
    try {
        loaded = std::make_shared<tessik::TesTiled>("shapes:assets/maps/level.tmx", nullptr);
    } catch (const runtime::Error& e) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("refused in %.1f ms, +%.1f MiB (peak +%.1f): %s\n", ms, residentMiB() - residentBefore,
                    peakMiB() - peakBefore, e.what());
        return;
    }
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::string charges;
    for (size_t k = 0; k < tessik::LevelBudget::kParts; ++k) {
        const auto part = static_cast<tessik::LevelBudget::Part>(k);
        char figure[64];
        std::snprintf(figure, sizeof figure, "%s%s %.1f", charges.empty() ? "" : ", ",
                      tessik::LevelBudget::nameOf(part), static_cast<double>(loaded->budget().of(part)) / (1 << 20));
        charges += figure;
    }
    int64_t cachedPixels = 0;
    for (const auto& [key, graphic] : TovG::bitmap->cache())
        if (graphic) cachedPixels += int64_t{graphic->width} * graphic->height;
    std::vector<std::shared_ptr<tovrina::tile::TovTilemap>> maps;
    for (const auto& group : {loaded->backgroundTiles, loaded->foregroundTiles, loaded->collidableTileLayers}) {
        TovG::get_state()->add(group);
        for (const auto& member : *group->members)
            if (auto map = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(member)) maps.push_back(map);
    }
    // Every screen in turn: its first frame, then two more, of which the last is the later frame.
    auto& camera = *TovG::camera;
    std::vector<double> frameRatios, quadRatios, firstFrames, laterFrames;
    double slowestFrame = 0;
    int screens = 0;
    for (int32_t top = 0; top < std::max(loaded->fullHeight, 1); top += TovG::height) {
        for (int32_t left = 0; left < std::max(loaded->fullWidth, 1); left += TovG::width) {
            ++screens;
            double frame[3], quads[3];
            long faults[3];
            for (int k = 0; k < level.framesPerScreen; ++k) {
                const long faultsBefore = pageFaults();
                camera.scroll->set(left, top);
                double t = threadMs();
                camera.clearDrawStack();
                for (auto& m : maps)
                    if (m->visible) m->draw();
                quads[k] = threadMs() - t;
                t = threadMs();
                hb->step();
                frame[k] = threadMs() - t;
                faults[k] = pageFaults() - faultsBefore;
                slowestFrame = std::max(slowestFrame, frame[k]);
            }
            const int later = level.framesPerScreen - 1;
            frameRatios.push_back(frame[0] / std::max(frame[later], 1e-6));
            quadRatios.push_back(quads[0] / std::max(quads[later], 1e-6));
            firstFrames.push_back(frame[0]);
            laterFrames.push_back(frame[later]);
            if (eachScreen) {
                std::printf(
                    "\n  screen %d at (%d, %d): first frame %.3f ms, later %.3f ms (%.2f); quads %.3f, %.3f ms; page "
                    "faults %ld, %ld",
                    screens, left, top, frame[0], frame[later], frameRatios.back(), quads[0], quads[later], faults[0],
                    faults[later]);
            }
        }
    }
    // Every cell collided: an object as large as the map against each tile map.
    auto object = tovrina::TovObject::create(0, 0, std::max(loaded->fullWidth, 1), std::max(loaded->fullHeight, 1));
    for (auto& m : maps) m->overlapsWithCallback(object.get(), nullptr);
    if (eachScreen) std::printf("\n  ");
    std::printf(
        "loaded in %.1f ms, %zu tile maps, %.1f M pixels of sheets, charged %.1f MiB (%s); drawn and collided: +%.1f "
        "MiB (peak +%.1f); %d "
        "screens, first frame %.2f ms, later %.2f ms (medians); first/later frame %.2f median, %.2f worst (quads "
        "%.2f, %.2f); slowest frame %.2f ms\n",
        loadMs, maps.size(), static_cast<double>(cachedPixels) / 1e6,
        static_cast<double>(loaded->budget().total()) / (1 << 20), charges.c_str(), residentMiB() - residentBefore,
        peakMiB() - peakBefore, screens, median(firstFrames), median(laterFrames), median(frameRatios),
        *std::max_element(frameRatios.begin(), frameRatios.end()), median(quadRatios),
        *std::max_element(quadRatios.begin(), quadRatios.end()), slowestFrame);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Level> all = levels();
    if (argc > 1) {
        const int n = std::atoi(argv[1]);
        if (n < 0 || n >= static_cast<int>(all.size())) return 1;
        runLevel(all[static_cast<size_t>(n)], argc > 2 && std::string(argv[2]) == "each");
        std::fflush(stdout);
        std::_Exit(0);  // the figures are printed; tearing the game down would only add time
    }
    // Each level in a fresh process, so that the memory figures are its own.
    for (size_t i = 0; i < all.size(); ++i) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            std::printf("%2zu ", i);
            runLevel(all[i], false);
            std::fflush(stdout);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
