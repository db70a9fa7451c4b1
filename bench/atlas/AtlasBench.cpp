// Atlas descriptions: a TexturePacker JSON description of many frames read in its two forms,
// "frames" as a list of entries and as an object keyed by frame name, side by side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::TovG;
using tovrina::graphics::frames::TovAtlasFrames;

namespace {

std::string entryBody(int i) {
    return R"("frame":{"x":)" + std::to_string(i % 64) +
           R"(,"y":0,"w":1,"h":1},"rotated":false,)"
           R"("sourceSize":{"w":1,"h":1},"spriteSourceSize":{"x":0,"y":0,"w":1,"h":1})";
}

std::string description(int frames, bool hash) {
    std::string text = hash ? R"({"frames":{)" : R"({"frames":[)";
    for (int i = 0; i < frames; ++i) {
        if (i) text += ',';
        std::string name = "frame" + std::to_string(i);
        text +=
            hash ? "\"" + name + "\":{" + entryBody(i) + "}" : R"({"filename":")" + name + "\"," + entryBody(i) + "}";
    }
    return text + (hash ? "}}" : "]}");
}

void read(benchmark::State& state, bool hash) {
    TovG::initStatics();
    const int frames = static_cast<int>(state.range(0));
    const std::string text = description(frames, hash);
    for (auto _ : state) {
        // A new image each time: an image that already has its atlas would be handed back unread.
        auto image = std::make_shared<platform::display::BitmapData>(64, 1, true, 0);
        auto atlas = TovAtlasFrames::fromTexturePackerJson(image, text);
        benchmark::DoNotOptimize(atlas->frames.size());
        TovG::bitmap->clearCache();
    }
    state.SetLabel(std::to_string(frames) + " frames, " + (hash ? "object form" : "list form"));
    TovG::destroyStatics();
}

void BM_TexturePackerJsonList(benchmark::State& state) { read(state, false); }
void BM_TexturePackerJsonHash(benchmark::State& state) { read(state, true); }

}  // namespace

BENCHMARK(BM_TexturePackerJsonList)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePackerJsonHash)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
