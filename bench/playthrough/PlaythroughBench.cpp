// The whole game at full speed on the headless backend: the scripted player of the end-to-end test
// plays from the title menu to the ending's last page with the test's seed, and every frame (one
// fixed step, the drawing of the stage and its composition) is timed on the main thread's CPU clock,
// which a busy machine does not inflate (the wall time is printed beside it). Printed: frames per
// second, the slowest frame with where it was, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "shell/ApplicationMain.h"
#include "support/Playthrough.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds of CPU time this thread has used.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// What the frame just run did: the screen it left, or the one it asked for.
std::string where(const testsupport::Playthrough& player) {
    auto gs = player.map();
    if (!gs) return "title";
    std::string map = "map " + std::to_string(gs->mapId);
    if (gs->_requestedSubState) return map + ", a sub-state opening";
    if (player.sub<Battle>()) return map + ", battle";
    if (player.sub<Ending>()) return map + ", ending";
    if (player.sub<Dialog>()) return map + ", swap dialog";
    return map;
}

void BM_Playthrough(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::TempDataFolder data;
        auto start = std::filesystem::current_path();
        auto* hb = platform::backend::headless::HeadlessBackend::install();
        if (ApplicationMain::entry() != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        tovrina::TovG::random->set_initialSeed(1234);  // the end-to-end test's seed

        testsupport::Playthrough player(hb);
        double slowest = 0;
        int slowestFrame = 0;
        std::string slowestWhere;
        auto began = Clock::now();
        double cpu = 0;
        bool done = false;
        while (!done && player.frames() < 25 * 60 * 60) {
            double before = threadMs();
            done = player.play(player.frames() + 1);
            double ms = threadMs() - before;
            cpu += ms;
            if (ms > slowest) {
                slowest = ms;
                slowestFrame = player.frames();
                slowestWhere = where(player);
            }
        }
        double wall = std::chrono::duration<double>(Clock::now() - began).count();
        if (!done) state.SkipWithError("the play-through did not reach the ending");

        double fps = player.frames() / (cpu / 1e3);
        state.counters["frames"] = player.frames();
        state.counters["fps"] = fps;
        state.counters["slowest_ms"] = slowest;
        state.counters["peak_MiB"] = peakMiB();
        std::printf("play-through: %d frames (%.1f min of play), %d battles\n"
                    "  %.0f frames/s on the main thread's CPU (%.2f s; %.2f s of wall time, %.0f frames/s)\n"
                    "  slowest frame %.2f ms (frame %d, %s); mean %.3f ms\n"
                    "  peak memory %.1f MiB\n",
                    player.frames(), player.frames() / 3600.0, player.battles(), fps, cpu / 1e3, wall,
                    player.frames() / wall, slowest, slowestFrame, slowestWhere.c_str(), cpu / player.frames(),
                    peakMiB());

        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
        std::filesystem::current_path(start);
    }
}
BENCHMARK(BM_Playthrough)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
