#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRandom.h"

using tovrina::math::TovPoint;
using tovrina::math::TovRandom;

// One point taken and handed back per iteration: the pool's steady state, no allocation.
static void BM_PointPoolGetPut(benchmark::State& state) {
    TovPoint::get_pool().preAllocate(1);
    for (auto _ : state) {
        auto p = TovPoint::get(1, 2);
        benchmark::DoNotOptimize(p.get());
        p->put();
    }
}
BENCHMARK(BM_PointPoolGetPut);

// A weak point consumed by an operation, as per-frame engine code does.
static void BM_PointWeakConsumed(benchmark::State& state) {
    auto a = TovPoint::get(0, 0);
    for (auto _ : state) {
        a->addPoint(*TovPoint::weak(1, 1));
        benchmark::DoNotOptimize(a->get_x());
    }
    a->put();
}
BENCHMARK(BM_PointWeakConsumed);

// A burst of points taken within a frame and handed back at its end.
static void BM_PointPoolBurst(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::shared_ptr<TovPoint>> taken;
    taken.reserve(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) taken.push_back(TovPoint::get(static_cast<double>(i), 0));
        for (auto& p : taken) p->put();
        taken.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointPoolBurst)->Arg(64)->Arg(1024);

static void BM_RandomIntDefault(benchmark::State& state) {
    TovRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.int_());
}
BENCHMARK(BM_RandomIntDefault);

static void BM_RandomIntRange(benchmark::State& state) {
    TovRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.int_(1, 6));
}
BENCHMARK(BM_RandomIntRange);

static void BM_RandomIntExcludes(benchmark::State& state) {
    TovRandom random(42);
    const std::vector<int32_t> excludes{2, 4};
    for (auto _ : state) benchmark::DoNotOptimize(random.int_(1, 6, &excludes));
}
BENCHMARK(BM_RandomIntExcludes);
