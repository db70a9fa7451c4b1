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
#include "tessik/LevelSheets.h"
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

// A level at the loader's bounds, or as near as its sheets can come: one layer of all the cells the
// reader decodes but three, as plain base64 (the most text a layer takes), over the last of four tile
// sets, holding 65,536 distinct tiles of the other three (in runs), each a tile object; three more
// layers of one cell over those three; sheets of 17-pixel tiles cut into as many frames as the level
// may cut, whose bordered copies keep about as many pixels as the bound lets them keep while a last
// image is being cut; and first ids that make the four tile maps take every tile index a level may
// take.
Level worstLevel() {
    const int32_t width = 2048;
    const int32_t height = static_cast<int32_t>(tovrina::addons::editors::tiled::TiledMap::MAX_CELLS / width);
    const int32_t tile = 17, frames = 81920;
    std::vector<testsupport::TileSetShape> sets;
    int32_t gid = 1;
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t tiles = frames * 29 / 100 / 64 * 64;  // whole rows: a sheet is cut whole
        sets.push_back({gid, tiles, 64, 0, 0, tile});
        gid += tiles;
    }
    sets.push_back({0, frames - 3 * (frames * 29 / 100 / 64 * 64), 64, 0, 0, tile});
    int64_t indices = 0;
    for (size_t k = 0; k < 3; ++k) indices += sets[k].firstGid + sets[k].tiles;
    sets.back().firstGid = static_cast<int32_t>((int64_t{1} << 24) - indices - sets.back().tiles);
    std::vector<testsupport::LayerCells> layers(4);
    layers[0].set = 3;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height) - 3;
    const size_t held = size_t{65536} - 3;  // the others hold one each
    layers[0].ids.resize(cells);
    layers[0].zlib = false;  // the most the file's text can take besides
    for (size_t c = 0; c < cells; ++c) layers[0].ids[c] = static_cast<uint32_t>(1 + (c * held / cells));
    for (size_t k = 1; k < 4; ++k) layers[k] = {k - 1, {static_cast<uint32_t>(sets[k - 1].firstGid)}};
    std::string text = testsupport::levelTextOf(width, height, sets, layers);
    // The one-cell layers declare one cell.
    for (size_t k = 1; k < 4; ++k) {
        const std::string name = "name=\"bg-" + std::to_string(k) + "\" width=\"" + std::to_string(width) +
                                 "\" height=\"" + std::to_string(height) + "\"";
        text.replace(text.find(name), name.size(), "name=\"bg-" + std::to_string(k) + "\" width=\"1\" height=\"1\"");
    }
    return {"a level at the bounds", {}, text, sets, 1};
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
    all.push_back(worstLevel());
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
        "loaded in %.1f ms, %zu tile maps, %.1f M pixels of sheets; drawn and collided: +%.1f MiB (peak +%.1f); %d "
        "screens, first frame %.2f ms, later %.2f ms (medians); first/later frame %.2f median, %.2f worst (quads "
        "%.2f, %.2f); slowest frame %.2f ms\n",
        loadMs, maps.size(), static_cast<double>(cachedPixels) / 1e6, residentMiB() - residentBefore,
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
