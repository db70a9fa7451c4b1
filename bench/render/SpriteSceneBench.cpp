// Sprite scenes: N sprites of 16×16 texels at scale 2 (32×32 pixels each) at fixed random places
// of the 480×512 picture, drawn as one drawTiles batch (the engine's path), beside SDL2's software
// renderer drawing the same picture with SDL_RenderCopy. Each cell of the sheet has a one-texel
// extruded border, as the game's smoothed sheets have. Four kinds: nearest (art of fully clear and
// fully opaque texels only, like the game's); alpha (art partly transparent inside the sprite, so
// that every pixel it covers is alpha-blended: its time and its ratio to SDL2 are the blend step's);
// faded (the game's kind of art under an alpha multiplier of 128/255); and smoothed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RenderSummary.h"
#include "common/SdlSoftwarePeer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "platform/render/Compositor.h"
#include "platform/render/Rasterizer.h"

using namespace platform;

namespace {

constexpr int kWidth = 480, kHeight = 512, kCell = 18, kCells = 14;  // 14 × 14 cells of 16 + 2 border texels
constexpr uint32_t kBackground = 0xFF203040;

enum class Kind { Nearest, Alpha, Faded, Smooth };

// The sheet: in each cell a round sprite (clear corners) of varied colours, its edge texels repeated
// into the cell's border; opaque inside, or (soft) partly transparent inside, from alpha 224 at the
// centre down to 96 at the rim.
std::shared_ptr<display::BitmapData> spriteSheet(bool soft) {
    auto b = std::make_shared<display::BitmapData>(kCell * kCells, kCell * kCells, true, 0);
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx)
            for (int y = -1; y <= 16; ++y)
                for (int x = -1; x <= 16; ++x) {
                    int sx = x < 0 ? 0 : (x > 15 ? 15 : x), sy = y < 0 ? 0 : (y > 15 ? 15 : y);
                    double dx = sx - 7.5, dy = sy - 7.5, r2 = dx * dx + dy * dy;
                    bool in = r2 < 60 + (cx + cy) % 5;
                    uint32_t rgb =
                        static_cast<uint32_t>((sx * 15 + cx * 9) << 16 | (sy * 15 + cy * 7) << 8 | ((sx ^ sy) * 16));
                    uint32_t alpha = soft ? static_cast<uint32_t>(224 - 2 * r2) : 255;
                    b->setPixel32(cx * kCell + 1 + x, cy * kCell + 1 + y, in ? alpha << 24 | (rgb & 0xFFFFFF) : 0);
                }
    return b;
}

struct Placed {
    int cell, x, y;  // x, y in the canvas's space (window pixels / 2)
};

std::vector<Placed> placements(int n) {
    std::vector<Placed> out;
    uint32_t seed = 2024;
    auto rnd = [&seed](int mod) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(mod));
    };
    for (int i = 0; i < n; ++i)
        out.push_back({rnd(kCells * kCells), rnd(kWidth / 2 - 16 + 1), rnd(kHeight / 2 - 16 + 1)});
    return out;
}

struct Scene {
    std::shared_ptr<display::BitmapData> sheet;
    std::shared_ptr<display::Tilesheet> tiles = std::make_shared<display::Tilesheet>(sheet);
    std::vector<Placed> sprites;
    std::vector<double> data;
    display::Sprite canvas;
    display::BitmapData picture{kWidth, kHeight, false, kBackground};
    Kind kind;

    Scene(Kind k, int n) : sheet(spriteSheet(k == Kind::Alpha)), sprites(placements(n)), kind(k) {
        for (const Placed& p : sprites) {
            double rec[] = {static_cast<double>(p.x),
                            static_cast<double>(p.y),
                            static_cast<double>(p.cell % kCells * kCell + 1),
                            static_cast<double>(p.cell / kCells * kCell + 1),
                            16,
                            16,
                            1,
                            0,
                            0,
                            1,
                            k == Kind::Faded ? 128.0 / 255.0 : 1.0};
            data.insert(data.end(), rec, rec + 11);
        }
    }
    // One frame of ours: the background filled, the canvas's batch recorded and composited at
    // scale 2 over it.
    void drawOurs() {
        render::Rasterizer::fillRect(picture.surface(), render::Clip::box(0, 0, kWidth, kHeight), 0, 0, kWidth, kHeight,
                                     {}, kBackground, {}, render::Blend::Normal);
        canvas.graphics.clear();
        canvas.graphics.drawTiles(tiles, data, kind == Kind::Smooth, 0x38, static_cast<int>(data.size()));
        render::Compositor::renderObject(canvas, picture.surface(), render::Clip::box(0, 0, kWidth, kHeight),
                                         render::Affine{2, 0, 0, 2, 0, 0}, {}, render::Blend::Normal, false);
    }
};

// One frame of SDL's: the same sprites through SDL_RenderCopy.
struct PeerScene {
    bench::SdlSoftwarePeer peer{kWidth, kHeight};
    SDL_Texture* texture = nullptr;
    std::vector<Placed> sprites;
    Kind kind;

    PeerScene(Kind k, int n, const display::BitmapData& sheet) : sprites(placements(n)), kind(k) {
        texture =
            peer.upload(sheet.data(), sheet.get_width(), sheet.get_height(), sheet.get_width(), k == Kind::Smooth);
    }
    void draw() {
        peer.fill(kBackground);
        const uint8_t alpha = kind == Kind::Faded ? 128 : 255;
        for (const Placed& p : sprites)
            peer.draw(texture, {p.cell % kCells * kCell + 1, p.cell / kCells * kCell + 1, 16, 16},
                      {2 * p.x, 2 * p.y, 32, 32}, alpha);
        peer.flush();
    }
};

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Nearest: return "nearest";
        case Kind::Alpha: return "alpha";
        case Kind::Faded: return "faded";
        default: return "smooth";
    }
}

std::string sceneName(Kind k, int n) { return std::string("Sprites/") + kindName(k) + "/" + std::to_string(n); }

void setPixelCounter(benchmark::State& state, int n) {
    // Seconds per written pixel (printed with an SI prefix: "n" is nanoseconds).
    state.counters["per_px"] = benchmark::Counter(
        static_cast<double>(n) * 32 * 32, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void spritesOurs(benchmark::State& state, Kind kind, int n) {
    Scene scene(kind, n);
    for (auto _ : state) {
        scene.drawOurs();
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, n);
}

void spritesSdl(benchmark::State& state, Kind kind, int n) {
    Scene ours(kind, n);
    PeerScene sdl(kind, n, *ours.sheet);
    if (!sdl.peer.ok()) {
        state.SkipWithError(sdl.peer.error().c_str());
        return;
    }
    for (auto _ : state) {
        sdl.draw();
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, n);
    ours.drawOurs();
    auto d = sdl.peer.differenceFrom(ours.picture.data(), kWidth);
    renderbench::notePictureCheck(sceneName(kind, n), d.pixels, d.maxChannel);
    char label[64];
    std::snprintf(label, sizeof label, "vs ours: %ld px differ, by %d at most", d.pixels, d.maxChannel);
    state.SetLabel(label);
}

// Sprites/<kind>/<count>/ours and .../sdl, one after the other.
const bool registered = [] {
    for (Kind k : {Kind::Nearest, Kind::Alpha, Kind::Faded, Kind::Smooth})
        for (int n : {1000, 10000}) {
            benchmark::RegisterBenchmark((sceneName(k, n) + "/ours").c_str(), spritesOurs, k, n)
                ->Apply(renderbench::withMinimum);
            benchmark::RegisterBenchmark((sceneName(k, n) + "/sdl").c_str(), spritesSdl, k, n)
                ->Apply(renderbench::withMinimum);
        }
    return true;
}();

}  // namespace
