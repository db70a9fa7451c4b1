// bench_render's main: the benchmarks (each repeated, least time kept), then one table of the
// figures the rasteriser is judged by, all from this run: ns per written pixel of the sprite
// scenes beside SDL2's software renderer drawing the same picture and beside memcpy of the frame,
// and the three-layer map frame against memcpy.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RenderSummary.h"
#include "platform/render/Rasterizer.h"

namespace renderbench {

namespace {

// One scene's entry from notePictureCheck; zero pixels means the two pictures match, which
// printSummary prints as "same".
struct Check {
    long pixels;
    int maxChannel;
};
// The map is built on first call, so its use does not depend on the order of static
// initialisation. The SDL benchmarks fill it while they run and printSummary reads it afterwards.
std::map<std::string, Check>& checks() {
    static std::map<std::string, Check> m;
    return m;
}

// Keeps the least time of every benchmark (ns per iteration) while printing as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // Other aggregates must be dropped: a stddev, usually far smaller than the times,
            // would otherwise be kept as the least time. Plain runs still count, so a single
            // repetition, which yields no aggregates, is covered.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "min") continue;
            // Indexed by benchmark::TimeUnit, from nanoseconds to seconds, as the adjusted time
            // comes in the benchmark's own unit: 2.5 in microseconds becomes 2500 ns.
            static const double perUnit[] = {1, 1e3, 1e6, 1e9};
            double t = r.GetAdjustedRealTime() * perUnit[r.time_unit];
            // Built from the parts rather than the full printed name, which carries the
            // aggregate's "_min" suffix, so printSummary can look it up by the registered name.
            std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            auto it = ns.find(name);
            if (it == ns.end() || t < it->second) ns[name] = t;
        }
    }
};

const char* levelName(platform::render::SimdLevel l) {
    switch (l) {
        case platform::render::SimdLevel::Avx2: return "AVX2";
        case platform::render::SimdLevel::Sse2: return "SSE2";
        default: return "plain C++";
    }
}

void printSummary(const Collector& c) {
    // A benchmark that was filtered out or failed gives -1, hence the sign tests before each
    // division or row below.
    auto get = [&](const std::string& n) {
        auto it = c.ns.find(n);
        return it == c.ns.end() ? -1.0 : it->second;
    };
    const double frame = 480.0 * 512.0;
    const double memcpyFrame = get("BM_MemcpyFrame");
    const double memcpyPx = memcpyFrame / frame;
    std::printf("\nSummary (least time of the repetitions; row kernels: %s)\n",
                levelName(platform::render::Rasterizer::simdLevel()));
    if (memcpyFrame > 0)
        std::printf("memcpy of one 480x512 frame: %.1f us = %.3f ns per pixel\n", memcpyFrame / 1e3, memcpyPx);
    std::printf("%-22s %12s %12s %10s %12s  %s\n", "sprites 16x16 at x2", "ours ns/px", "SDL2 ns/px", "SDL2/ours",
                "ours/memcpy", "SDL2's picture vs ours");
    for (const char* kind : {"nearest", "alpha", "faded", "smooth"})
        for (int n : {1000, 10000}) {
            // Must equal the name sceneName builds in the sprite benchmarks, as it keys both the
            // times and the picture checks.
            std::string scene = std::string("Sprites/") + kind + "/" + std::to_string(n);
            double ours = get(scene + "/ours"), sdl = get(scene + "/sdl");
            if (ours < 0) continue;
            // Each sprite covers 32×32 = 1024 pixels, overlaps counted again: 1000 sprites in
            // 2,048,000 ns make 2 ns per pixel.
            double px = n * 1024.0;
            char check[64] = "-";
            auto it = checks().find(scene);
            if (it != checks().end())
                std::snprintf(check, sizeof check, it->second.pixels ? "%ld px differ, by %d at most" : "same",
                              it->second.pixels, it->second.maxChannel);
            std::printf("%-22s %12.3f %12.3f %9.1fx %11.1fx  %s\n",
                        (std::string(kind) + " " + std::to_string(n)).c_str(), ours / px, sdl > 0 ? sdl / px : 0.0,
                        sdl > 0 ? sdl / ours : 0.0, memcpyPx > 0 ? ours / px / memcpyPx : 0.0, check);
        }
    for (const char* name : {"BM_ThreeLayerFrame", "BM_ThreeLayerFrameClearHoles", "BM_ThreeLayerFrameScattered"}) {
        double layers = get(name);
        if (layers > 0 && memcpyFrame > 0)
            std::printf("three-layer 480x512 map frame (%s holes%s): %.1f us = %.1fx memcpy of the frame\n",
                        std::strstr(name, "Clear") ? "clear" : "half-transparent",
                        std::strstr(name, "Scattered") ? ", scattered tiles" : "", layers / 1e3, layers / memcpyFrame);
    }
}

}  // namespace

// The name "min" is what Collector::ReportRuns lets through; the two must change together. The
// lambda captures nothing because the library takes a plain function pointer.
void withMinimum(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The library may run a benchmark function several times, so a later call for the same scene
// replaces the earlier entry.
void notePictureCheck(const std::string& scene, long pixelsDiffering, int maxChannel) {
    checks()[scene] = {pixelsDiffering, maxChannel};
}

}  // namespace renderbench

int main(int argc, char** argv) {
    // Five repetitions, aggregates shown, unless asked otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    // 23 is the length of the flag's name, so any value after it matches.
    for (int i = 1; i < argc; ++i)
        repetitions = repetitions || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    // Writable arrays, since args holds char*.
    char reps[] = "--benchmark_repetitions=5", aggregates[] = "--benchmark_display_aggregates_only=true";
    if (!repetitions) {
        args.push_back(reps);
        args.push_back(aggregates);
    }
    int n = static_cast<int>(args.size());
    // Initialize takes out the flags it knows and lowers n, so whatever remains is unrecognised
    // and ends the program with 1.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    renderbench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    renderbench::printSummary(collector);
    benchmark::Shutdown();
    return 0;
}
