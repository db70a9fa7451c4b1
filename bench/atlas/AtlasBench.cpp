// Atlas descriptions: a TexturePacker JSON description of many frames read in its two forms,
// "frames" as a list of entries and as an object keyed by frame name, side by side; a description
// of 10,000 frames in each of the other formats; Sparrow also in UTF-16, and LibGDX also as
// animations whose frames share a name.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::TovG;
using tovrina::graphics::TovGraphicAsset;
using tovrina::graphics::frames::TovAtlasFrames;

namespace {

using Reader =
    std::function<std::shared_ptr<TovAtlasFrames>(const TovGraphicAsset&, const TovAtlasFrames::Description&)>;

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

// Reads the text into a new 64 x 1 image each time: an image that already has its atlas would be
// handed back unread.
void readEach(benchmark::State& state, const Reader& reader, const std::string& text, const std::string& label) {
    TovG::initStatics();
    for (auto _ : state) {
        auto image = std::make_shared<platform::display::BitmapData>(64, 1, true, 0);
        auto atlas = reader(image, text);
        benchmark::DoNotOptimize(atlas->frames.size());
        TovG::bitmap->clearCache();
    }
    state.SetLabel(label);
    TovG::destroyStatics();
}

void read(benchmark::State& state, bool hash) {
    const int frames = static_cast<int>(state.range(0));
    readEach(state, TovAtlasFrames::fromTexturePackerJson, description(frames, hash),
             std::to_string(frames) + " frames, " + (hash ? "object form" : "list form"));
}

void BM_TexturePackerJsonList(benchmark::State& state) { read(state, false); }
void BM_TexturePackerJsonHash(benchmark::State& state) { read(state, true); }

// One entry per frame, x from 0 to 63 along a one-pixel row.
std::string everyFrame(const std::function<std::string(const std::string& name, int x)>& entry) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += entry("frame" + std::to_string(i), i % 64);
    return text;
}

void BM_TexturePackerXml(benchmark::State& state) {
    const std::string text =
        "<TextureAtlas imagePath=\"a.png\">\n" + everyFrame([](const std::string& n, int x) {
            return "<sprite n=\"" + n + "\" x=\"" + std::to_string(x) + "\" y=\"0\" w=\"1\" h=\"1\"/>\n";
        }) +
        "</TextureAtlas>\n";
    readEach(state, TovAtlasFrames::fromTexturePackerXml, text, "10000 frames");
}

std::string sparrowText() {
    return "<TextureAtlas imagePath=\"a.png\">\n" + everyFrame([](const std::string& n, int x) {
               return "<SubTexture name=\"" + n + "\" x=\"" + std::to_string(x) +
                      "\" y=\"0\" width=\"1\" height=\"1\"/>\n";
           }) +
           "</TextureAtlas>\n";
}

void BM_Sparrow(benchmark::State& state) {
    readEach(state, TovAtlasFrames::fromSparrow, sparrowText(), "10000 frames");
}

// The same text as Flash saves it: UTF-16 LE after its byte-order mark.
void BM_SparrowUtf16(benchmark::State& state) {
    std::string text = "\xFF\xFE";
    for (char c : sparrowText()) text += {c, '\0'};
    readEach(state, TovAtlasFrames::fromSparrow, text, "10000 frames, UTF-16");
}

void BM_LibGdx(benchmark::State& state) {
    const std::string text = "\na.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n" +
                             everyFrame([](const std::string& n, int x) {
                                 return n + "\n  rotate: false\n  xy: " + std::to_string(x) +
                                        ", 0\n  size: 1, 1\n  orig: 1, 1\n  offset: 0, 0\n  index: -1\n";
                             });
    readEach(state, TovAtlasFrames::fromLibGdx, text, "10000 regions");
}

// 1,000 animations of 10 frames, each name's frames written from the highest index down, so that
// every region of a name has a lower index than the one before it.
void BM_LibGdxAnimations(benchmark::State& state) {
    std::string text = "\na.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < 10000; ++i) {
        text += "anim" + std::to_string(i / 10) + "\n  rotate: false\n  xy: " + std::to_string(i % 64) +
                ", 0\n  size: 1, 1\n  orig: 1, 1\n  offset: 0, 0\n  index: " + std::to_string(9 - i % 10) + "\n";
    }
    readEach(state, TovAtlasFrames::fromLibGdx, text, "10000 regions, 1000 names");
}

void BM_SpriteSheetPacker(benchmark::State& state) {
    const std::string text =
        everyFrame([](const std::string& n, int x) { return n + " = " + std::to_string(x) + " 0 1 1\n"; });
    readEach(state, TovAtlasFrames::fromSpriteSheetPacker, text, "10000 frames");
}

}  // namespace

BENCHMARK(BM_TexturePackerJsonList)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePackerJsonHash)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePackerXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sparrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibGdx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibGdxAnimations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteSheetPacker)->Unit(benchmark::kMillisecond);
