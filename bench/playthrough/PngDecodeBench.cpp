// Decoding the game's five largest sprite sheets: the general PNG decoder (its peer, which checks
// every CRC and the Adler-32 of the compressed data) beside the decoder of built-in data, which skips
// those checksums.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"

namespace {

const char* const kSheets[] = {"battle_fx", "paper", "battle", "battle_en", "battle_bg"};

template <typename Decode>
void decodeSheets(benchmark::State& state, Decode decode) {
    std::vector<std::span<const std::uint8_t>> files;
    for (const char* sheet : kSheets) {
        auto bytes = platform::assets::Resources::view(std::string("__ASSET__:bitmap___ASSET__assets_sprites_") +
                                                       sheet + "_png");
        if (!bytes) {
            state.SkipWithError("a sheet is missing");
            return;
        }
        files.push_back(*bytes);
    }
    for (auto _ : state) {
        for (const auto& file : files) benchmark::DoNotOptimize(decode(file.data(), file.size()));
    }
}

void BM_DecodeSheetsChecked(benchmark::State& state) { decodeSheets(state, platform::render::PngCodec::decode); }
void BM_DecodeSheetsBuiltIn(benchmark::State& state) { decodeSheets(state, platform::render::PngCodec::decodeBuiltIn); }
BENCHMARK(BM_DecodeSheetsChecked)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_DecodeSheetsBuiltIn)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
