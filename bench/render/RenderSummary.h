#pragma once

// What bench_render's own main needs from the benchmarks to print its summary.

#include <string>

#include <benchmark/benchmark.h>

namespace renderbench {

// Adds the least time of the repetitions to a benchmark's statistics (the summary reads it: on a
// busy machine it is the steadiest figure).
void withMinimum(benchmark::internal::Benchmark* b);

// Records how far SDL2's picture of a scene lies from ours.
void notePictureCheck(const std::string& scene, long pixelsDiffering, int maxChannel);

}  // namespace renderbench
