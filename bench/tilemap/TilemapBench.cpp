// Tile maps: loading the game's 96 × 96 map 1 (parse, inflate the three zlib layers, build the
// three tile maps as the level loader does), a whole map visit as the game makes one (the bitmap
// cache cleared as at a state switch, the level loader, the darkness overlay and the hero's light),
// and drawing one full screen of it (its two drawn layers) on a headless game shown at twice its
// size: the quads alone, and the whole frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "shell/DefaultAssetLibrary.h"
#include "tessik/TesTiled.h"
#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/TovState.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/graphics/tile/TovDrawBaseItem.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/tile/TovTilemap.h"

using namespace tovrina::addons::editors::tiled;
using tovrina::TovG;
using tovrina::tile::TovTilemap;

namespace {

const std::string kMap = "assets/maps/1.tmx";

// A game of 240 × 256 in a 480 × 512 window, on the headless backend, with the game's assets.
struct Game {
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    Game() {
        TovG::initStatics();
        hb = platform::backend::headless::HeadlessBackend::install();
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    std::make_shared<tovrina::TovGame>(240, 256, nullptr, 1, 60, 60, true));
            },
            480, 512, 60.0, 0, 156, "bench");
        hb->step();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    }
    ~Game() {
        platform::assets::Assets::reset();
        platform::Lib::shutdown();
        TovG::destroyStatics();
    }
};

// The tile maps of every tile layer, as the level loader makes them.
std::vector<std::shared_ptr<TovTilemap>> build(TiledMap& map) {
    auto tileset = map.getTileSet("t");
    tovrina::math::TovPoint size(tileset->tileWidth, tileset->tileHeight), spacing(2, 2), border(2, 2);
    auto frames = tovrina::graphics::frames::TovTileFrames::fromBitmapAddSpacesAndBorders(
        std::string("assets/maps/tiles.png"), size, &spacing, &border);
    std::vector<std::shared_ptr<TovTilemap>> maps;
    for (const auto& layer : map.layers) {
        if (layer->type != TiledLayerType::TILE) continue;
        auto tilemap = TovTilemap::create();
        tilemap->loadMapFromArray(static_cast<TiledTileLayer&>(*layer).get_tileArray(), map.width, map.height, frames,
                                  tileset->tileWidth, tileset->tileHeight, std::nullopt, tileset->firstGID, 1, 1);
        tilemap->useScaleHack = false;
        tilemap->set_visible(layer->visible && layer->opacity >= 1);
        maps.push_back(tilemap);
    }
    return maps;
}

void BM_MapParseAndInflate(benchmark::State& state) {
    Game game;
    size_t cells = 0;
    for (auto _ : state) {
        TiledMap map(kMap);
        for (const auto& layer : map.layers)
            if (layer->type == TiledLayerType::TILE)
                cells += static_cast<TiledTileLayer&>(*layer).get_tileArray().size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetLabel("96x96, 3 zlib layers");
}

void BM_MapLoadWhole(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        TiledMap map(kMap);
        auto maps = build(map);
        benchmark::DoNotOptimize(maps.data());
        for (auto& m : maps) m->destroy();
    }
    state.SetLabel("parse, inflate, 3 tile maps");
}

// What a visit to map 1 builds of the tile maps and the lights, from a bitmap cache cleared as a
// state switch clears it: the level loader (every layer's tile map, the bordered tile sheet), the
// darkness overlay and the hero's light of radius 126.
void BM_MapVisit(benchmark::State& state) {
    Game game;
    auto hero = tovrina::TovSprite::create(100, 100);
    for (auto _ : state) {
        TovG::bitmap->clearCache();
        auto map = std::make_shared<tessik::TesTiled>(kMap, [](TiledObject&) {});
        auto overlay = tessik::ombrel::QSpotLight::create(static_cast<int32_t>(0xFF000000u));
        overlay->add_light_target(hero, 126);
        benchmark::DoNotOptimize(map.get());
        overlay->destroy();
        map->foregroundTiles->destroy();
        map->backgroundTiles->destroy();
        map->collidableTileLayers->destroy();
    }
    state.SetLabel("level loader and lights, cache cleared");
}

// One screen of the two drawn layers: the quads into the camera's batch (the map's own work).
void BM_DrawScreenQuads(benchmark::State& state) {
    Game game;
    TiledMap map(kMap);
    auto maps = build(map);
    auto& camera = *TovG::camera;
    camera.scroll->set(700, 600);
    int quads = 0;
    for (auto _ : state) {
        camera.clearDrawStack();
        for (auto& m : maps)
            if (m->visible) m->draw();
        benchmark::ClobberMemory();
    }
    for (auto* item = camera._headOfDrawStack.get(); item; item = item->next.get())
        quads += item->get_numVertices() / 4;
    state.SetLabel(std::to_string(quads) + " quads, total scale " +
                   std::to_string(static_cast<int>(camera.totalScaleX)));
}

// The whole frame: update, the quads, and the picture of 480 × 512 pixels composited.
void BM_DrawScreenFrame(benchmark::State& state) {
    Game game;
    TiledMap map(kMap);
    for (auto& m : build(map)) TovG::get_state()->add(m);
    TovG::camera->scroll->set(700, 600);
    for (auto _ : state) game.hb->step();
    state.SetLabel("480x512 picture");
}

}  // namespace

BENCHMARK(BM_MapParseAndInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLoadWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreenQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScreenFrame)->Unit(benchmark::kMillisecond);
