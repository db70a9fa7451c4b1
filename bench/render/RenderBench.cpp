// Rasteriser throughput: 16×16 tiles at scale 2 (nearest, opaque and with alpha), a full 480×512
// frame of three map layers and a full-screen 1920×1080 frame, beside the machine's memcpy rate for
// one 480×512 picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "RenderSummary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "platform/render/Compositor.h"
#include "platform/render/Rasterizer.h"

using namespace platform;

namespace {

std::shared_ptr<display::BitmapData> makeSheet(bool alpha) {
    auto b = std::make_shared<display::BitmapData>(256, 256, true, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            b->setPixel32(x, y,
                          (alpha ? ((x + y) & 1 ? 0x80000000u : 0xFF000000u) : 0xFF000000u) |
                              static_cast<uint32_t>((x * 5) << 16 | (y * 3) << 8 | (x ^ y)));
    return b;
}

// A sheet like the game's art for the upper map layers: every 16×16 cell opaque inside a disc and
// clear outside it (no texel in between).
std::shared_ptr<display::BitmapData> makeClearHolesSheet() {
    auto b = std::make_shared<display::BitmapData>(256, 256, true, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            double dx = x % 16 - 7.5, dy = y % 16 - 7.5;
            uint32_t rgb = static_cast<uint32_t>((x * 5) << 16 | (y * 3) << 8 | (x ^ y)) & 0xFFFFFF;
            b->setPixel32(x, y, (dx * dx + dy * dy < 49 ? 0xFF000000u : 0) | rgb);
        }
    return b;
}

void quads(benchmark::State& state, bool alpha) {
    auto sheet = makeSheet(alpha);
    display::BitmapData target(480, 512, false, 0xFF000000);
    render::Clip clip = render::Clip::box(0, 0, 480, 512);
    int64_t n = 0;
    for (auto _ : state) {
        for (int ty = 0; ty < 16; ++ty)
            for (int tx = 0; tx < 15; ++tx) {
                render::Rasterizer::drawQuad(target.surface(), clip, sheet->surface(), (tx * 16) % 256, (ty * 16) % 256,
                                             16, 16, render::Affine{2, 0, 0, 2, tx * 32.0, ty * 32.0}, {},
                                             render::Blend::Normal, false);
                ++n;
            }
        benchmark::ClobberMemory();
    }
    state.counters["quads_per_ms"] = benchmark::Counter(static_cast<double>(n) / 1000.0, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(n * 32 * 32 * 4);
}

void BM_Quads16Scale2Opaque(benchmark::State& s) { quads(s, false); }
void BM_Quads16Scale2Alpha(benchmark::State& s) { quads(s, true); }
BENCHMARK(BM_Quads16Scale2Opaque)->Apply(renderbench::withMinimum);
BENCHMARK(BM_Quads16Scale2Alpha)->Apply(renderbench::withMinimum);

// The sheet cell (column, row) of the tile at (tx, ty) of a layer: each row's tiles from consecutive
// sheet columns, or (scattered) from fixed pseudo-random cells, as a real map picks them, of which no
// tile carries on from its left neighbour (the next cell of the same sheet row).
void tileCell(int layer, int tx, int ty, bool scattered, int prevCol, int prevRow, int& col, int& row) {
    if (!scattered) {
        col = (tx + layer * 3) % 16;
        row = ty % 16;
        return;
    }
    uint32_t h = static_cast<uint32_t>(layer * 7919 + ty * 131 + tx) * 2654435761u;
    for (;; h = h * 1664525u + 1013904223u) {
        col = static_cast<int>(h >> 8) & 15;
        row = static_cast<int>(h >> 16) & 15;
        if (tx == 0 || row != prevRow || col != prevCol + 1) return;
    }
}

// Three layers of 15×16 tiles as the tile map draws them: one drawTiles batch per layer, the first
// from the opaque sheet, the others from the sheet with holes.
void drawMapLayers(display::Sprite& canvas, const std::shared_ptr<display::Tilesheet>& opaque,
                   const std::shared_ptr<display::Tilesheet>& holes, std::vector<double>& data,
                   bool scattered = false) {
    for (int layer = 0; layer < 3; ++layer) {
        data.clear();
        for (int ty = 0; ty < 16; ++ty)
            for (int tx = 0, col = 0, row = 0; tx < 15; ++tx) {
                tileCell(layer, tx, ty, scattered, col, row, col, row);
                double rec[] = {tx * 16.0, ty * 16.0, col * 16.0, row * 16.0, 16, 16, 1, 0, 0, 1, 1};
                data.insert(data.end(), rec, rec + 11);
            }
        canvas.graphics.drawTiles(layer == 0 ? opaque : holes, data, false, 0x38, static_cast<int>(data.size()));
    }
}

// The tile path of one frame: a canvas sprite at scale 2 with three layers of 15×16 tiles each,
// recorded as drawTiles batches and composited into the 480×512 stage picture. The upper layers'
// sheet has half-transparent holes, or (…ClearHoles) clear ones as the game's art has; the tiles
// come from consecutive sheet cells along each row, or (…Scattered) from cells all over the sheet.
void threeLayerFrame(benchmark::State& state, bool clearHoles, bool scattered) {
    auto opaque = std::make_shared<display::Tilesheet>(makeSheet(false));
    auto holes = std::make_shared<display::Tilesheet>(clearHoles ? makeClearHolesSheet() : makeSheet(true));
    display::Sprite canvas;
    canvas.set_scaleX(2);
    canvas.set_scaleY(2);
    std::vector<double> data;
    display::BitmapData target(480, 512, false, 0xFF000000);
    render::Clip clip = render::Clip::box(0, 0, 480, 512);
    for (auto _ : state) {
        canvas.graphics.clear();
        drawMapLayers(canvas, opaque, holes, data, scattered);
        render::Compositor::renderObject(canvas, target.surface(), clip, render::Affine{2, 0, 0, 2, 0, 0}, {},
                                         render::Blend::Normal, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3LL * 480 * 512 * 4);
}
void BM_ThreeLayerFrame(benchmark::State& s) { threeLayerFrame(s, false, false); }
void BM_ThreeLayerFrameClearHoles(benchmark::State& s) { threeLayerFrame(s, true, false); }
void BM_ThreeLayerFrameScattered(benchmark::State& s) { threeLayerFrame(s, false, true); }
BENCHMARK(BM_ThreeLayerFrame)->Apply(renderbench::withMinimum);
BENCHMARK(BM_ThreeLayerFrameClearHoles)->Apply(renderbench::withMinimum);
BENCHMARK(BM_ThreeLayerFrameScattered)->Apply(renderbench::withMinimum);

// Full screen at 1920×1080: the 240×256 view scaled by 1080 / 256 (a non-integer scale), centred;
// the background rectangle, three tile layers and a half-transparent fade overlay over the view.
void BM_FullScreenFrame(benchmark::State& state) {
    auto opaque = std::make_shared<display::Tilesheet>(makeSheet(false));
    auto holes = std::make_shared<display::Tilesheet>(makeSheet(true));
    const double s = 1080.0 / 256.0;
    display::Sprite canvas;
    std::vector<double> data;
    display::BitmapData target(1920, 1080, false, 0xFF000000);
    render::Clip clip = render::Clip::box(0, 0, 1920, 1080);
    for (auto _ : state) {
        canvas.graphics.clear();
        canvas.graphics.beginFill(0x102030);
        canvas.graphics.drawRect(-1, -1, 242, 258);
        canvas.graphics.endFill();
        drawMapLayers(canvas, opaque, holes, data);
        canvas.graphics.beginFill(0x000000, 0.5);
        canvas.graphics.drawRect(-1, -1, 242, 258);
        canvas.graphics.endFill();
        render::Compositor::renderObject(canvas, target.surface(), clip,
                                         render::Affine{s, 0, 0, s, (1920 - 240 * s) / 2, 0}, {}, render::Blend::Normal,
                                         false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 5LL * 1080 * 1080 * 4);
}
BENCHMARK(BM_FullScreenFrame)->Apply(renderbench::withMinimum);

// The darkness overlay: one opaque 240×256 bitmap (black with white discs) drawn MULTIPLY over the
// whole 480×512 picture at scale 2.
void BM_MultiplyOverlay(benchmark::State& state) {
    auto overlay = std::make_shared<display::BitmapData>(240, 256, true, 0xFF000000);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 240; ++x) {
            int dx = x % 80 - 40, dy = y % 64 - 32;
            if (dx * dx + dy * dy < 900) overlay->setPixel32(x, y, 0xFFFFFFFF);
        }
    display::BitmapData target(480, 512, false, 0xFF806040);
    render::Clip clip = render::Clip::box(0, 0, 480, 512);
    for (auto _ : state) {
        render::Rasterizer::drawQuad(target.surface(), clip, overlay->surface(), 0, 0, 240, 256,
                                     render::Affine{2, 0, 0, 2, 0, 0}, {}, render::Blend::Multiply, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 480LL * 512 * 4);
}
BENCHMARK(BM_MultiplyOverlay)->Apply(renderbench::withMinimum);

// A light: a white disc of radius 48 recorded and drawn into a transparent 96×96 bitmap.
void BM_VectorDisc(benchmark::State& state) {
    display::Sprite disc;
    display::BitmapData light(96, 96, true, 0x00FFFFFF);
    for (auto _ : state) {
        disc.graphics.clear();
        disc.graphics.beginFill(0xFFFFFF);
        disc.graphics.drawCircle(48, 48, 48);
        disc.graphics.endFill();
        light.draw(disc);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 96LL * 96 * 4);
}
BENCHMARK(BM_VectorDisc)->Apply(renderbench::withMinimum);

// The ratio to beat: copying the same bytes (one full 480×512 picture per iteration).
void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint32_t> a(480 * 512, 1), b(480 * 512);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()) * 4);
}
BENCHMARK(BM_MemcpyFrame)->Apply(renderbench::withMinimum);

}  // namespace
