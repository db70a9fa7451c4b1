/*
 * Times two per-step workloads: moving and colliding many boxes, and advancing many tweens. Each
 * benchmark builds its objects before the timed loop, so only the steps are measured, and
 * positions and tween progress carry over from one step to the next. Both depend on static engine
 * state, set before the objects are made and taken down after the loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/NumTween.h"

using tovrina::TovBasic;
using tovrina::TovObject;
using Group = tovrina::group::TovTypedGroup<TovBasic>;

namespace {

// 2,000 boxes moving about a bounded world, each step: update (motion), then collide all against all.
void BM_Collide2000MovingObjects(benchmark::State& state) {
    tovrina::TovG::initStatics();
    tovrina::TovG::worldBounds->set(-10, -10, 1020, 1020);  // default 6 divisions
    auto group = std::make_shared<Group>();
    std::vector<std::shared_ptr<TovObject>> objects;
    uint32_t seed = 12345;
    // Bits 8 to 23 of the seed divided by 65536 give a value from 0 up to but not including 1; the
    // fixed seed repeats the same layout on each call.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < 2000; ++i) {
        auto o = TovObject::create(next() * 980, next() * 980, 8, 8);
        o->velocity->set(next() * 200 - 100, next() * 200 - 100);
        objects.push_back(o);
        group->add(o);
    }
    for (auto _ : state) {
        for (auto& o : objects) {
            // Speeds stay within 100 per axis, so a step moves a box at most about 1.67 pixels.
            o->update(1.0 / 60);
            // Bounce off the world's edges so the density stays the same.
            if (o->x < 0 || o->x > 990) o->velocity->set_x(-o->velocity->get_x());
            if (o->y < 0 || o->y > 990) o->velocity->set_y(-o->velocity->get_y());
        }
        benchmark::DoNotOptimize(tovrina::TovG::collide(group.get()));
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    tovrina::TovG::destroyStatics();
}
BENCHMARK(BM_Collide2000MovingObjects)->Unit(benchmark::kMillisecond);

// 10,000 looping number tweens advanced once per step.
void BM_TenThousandActiveTweens(benchmark::State& state) {
    auto manager = std::make_shared<tovrina::tweens::TovTweenManager>();
    tovrina::tweens::TovTween::manager = manager.get();
    double sink = 0;
    tovrina::tweens::TweenOptions options;
    options.type = tovrina::tweens::TovTween::PINGPONG;
    // i % 7 spreads the third argument over seven values, 0.5 to 1.1.
    for (int i = 0; i < 10000; ++i)
        tovrina::tweens::TovTween::num(0, 100, 0.5 + (i % 7) * 0.1, &options, [&sink](double v) { sink += v; });
    for (auto _ : state) {
        manager->update(1.0 / 60);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    manager->clear();
    // The manager is local, so the static must not keep its address after the return.
    tovrina::tweens::TovTween::manager = nullptr;
}
BENCHMARK(BM_TenThousandActiveTweens)->Unit(benchmark::kMillisecond);

}  // namespace
