#pragma once

// The run of a benchmark program that prints a summary of its own: every benchmark repeated (five
// times, aggregates shown, unless the command line asks otherwise) with the least time kept as a
// statistic, which is the steadiest figure on a busy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace bench {

// Adds "min" (the least time of the repetitions) to a benchmark's statistics.
inline void withMinimum(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Runs the registered benchmarks through `reporter`; false when the command line was not understood.
inline bool runRepeated(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i)
        repetitions = repetitions || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    static char reps[] = "--benchmark_repetitions=5", aggregates[] = "--benchmark_display_aggregates_only=true";
    if (!repetitions) {
        args.push_back(reps);
        args.push_back(aggregates);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

}  // namespace bench
