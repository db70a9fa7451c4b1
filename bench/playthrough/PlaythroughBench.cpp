// The whole game at full speed on the headless backend: the scripted player of the end-to-end test
// plays from the title menu to the ending's last page with the test's seed, and every frame (one
// fixed step, the drawing of the stage and its composition) is timed on the main thread's CPU clock,
// which a busy machine does not inflate, and on the wall clock, which is what a player sees.
// Printed: start-up to the first frame, frames per second, the distribution of frame times, the worst
// frames of each kind (battle opening, swap dialog, save, map load, first play of a sound, ending),
// the frames over 4 ms that are not saves, the slowest frames, the process's peak memory and the
// machine's load around the run.
// With PLAYTHROUGH_MARK_OVER_MS=n in the environment, each frame over n ms of CPU is also written to
// the error output with its span on the monotonic clock, for a profile's samples of just that frame.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "FrameLog.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DecodedResources.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "shell/ApplicationMain.h"
#include "support/Playthrough.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::Playthrough;

// Milliseconds of CPU time this thread has used.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds of CPU time every thread of the process has used.
double processMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The process's peak resident memory since the last resetPeak(), from the kernel's VmHWM.
double peakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;  // kilobytes
    }
    return 0;
}

// Starts the peak anew at the memory in use now (freed heap given back first), so that each run
// reports its own.
void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The machine's load averages over 1, 5 and 15 minutes, as the kernel prints them.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

const std::vector<std::string> kKinds = {"battle opening", "swap dialog", "save",  "map load",
                                         "first sound",    "ending",      "title", "play"};

// The bit of a kind in a frame's set of kinds.
unsigned kind(const std::string& name) {
    return 1u << (std::find(kKinds.begin(), kKinds.end(), name) - kKinds.begin());
}

// Argument 1: as the program runs, with images and sounds kept and decoded ahead. Argument 0, the peer
// run after it: every image and sound decoded on the main thread at each request.
void BM_Playthrough(benchmark::State& state) {
    bool store = state.range(0) != 0;
    for (auto _ : state) {
        platform::assets::DecodedResources::reset();
        platform::assets::DecodedResources::setEnabled(store);
        resetPeak();
        std::printf("play-through, %s: load average before %s (%u cores)\n",
                    store ? "decoded images and sounds kept and decoded ahead"
                          : "peer: each image and sound decoded when asked for",
                    loadAverage().c_str(), std::thread::hardware_concurrency());
        testsupport::TempDataFolder data;
        auto start = std::filesystem::current_path();
        auto began = Clock::now();
        double cpuBegan = threadMs();
        auto* hb = platform::backend::headless::HeadlessBackend::install();
        if (ApplicationMain::entry() != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        tovrina::TovG::random->set_initialSeed(1234);  // the end-to-end test's seed

        Playthrough player(hb);
        // What the frame being run did, from the player's reports and the registry's sound cache.
        unsigned kinds = 0;
        player.onEvent = [&](Playthrough::Event event, const std::string&) {
            if (event == Playthrough::Event::Saved) kinds |= kind("save");
            if (event == Playthrough::Event::Map) kinds |= kind("map load");
        };
        bench::FrameLog log(kKinds);
        const char* mark = std::getenv("PLAYTHROUGH_MARK_OVER_MS");
        double markOver = mark ? std::atof(mark) : 0;
        double startupWall = 0, startupCpu = 0;
        double processBegan = processMs();
        auto playBegan = Clock::now();
        bool done = false;
        while (!done && player.frames() < 25 * 60 * 60) {
            kinds = 0;
            auto gs = player.map();
            std::shared_ptr<tovrina::TovSubState> requested = gs ? gs->_requestedSubState : nullptr;
            std::shared_ptr<tovrina::TovSubState> open = gs ? gs->subState : nullptr;
            size_t sounds = platform::assets::Assets::cache.sound.size();
            double cpu = threadMs();
            auto wall = Clock::now();
            done = player.play(player.frames() + 1);
            double cpuMs = threadMs() - cpu, wallMs = msSince(wall);
            if (markOver > 0 && cpuMs > markOver) {
                // For `perf script --time`: the frame's span on the monotonic clock (perf record -k mono).
                double end = monotonicSeconds();
                std::fprintf(stderr, "frame %d over %.1f ms: %.6f,%.6f\n", player.frames(), markOver,
                             end - wallMs / 1e3, end);
            }
            if (player.frames() == 1) {
                // Start-up: the program's creation and its first frame, the title's first picture.
                startupWall = msSince(began);
                startupCpu = threadMs() - cpuBegan;
                continue;
            }
            if (platform::assets::Assets::cache.sound.size() > sounds) kinds |= kind("first sound");
            // A sub-state may be built in the frame that asks for it and created in the next one: both
            // frames count as its opening.
            gs = player.map();
            for (const auto& sub : {gs ? gs->_requestedSubState : nullptr, gs ? gs->subState : nullptr}) {
                if (!sub || sub == requested || sub == open) continue;
                if (dynamic_cast<Battle*>(sub.get())) kinds |= kind("battle opening");
                if (dynamic_cast<Dialog*>(sub.get())) kinds |= kind("swap dialog");
                if (dynamic_cast<Ending*>(sub.get())) kinds |= kind("ending");
            }
            if (kinds == 0) kinds = kind(gs ? "play" : "title");
            log.add({player.frames(), cpuMs, wallMs, kinds});
        }
        double wall = std::chrono::duration<double>(Clock::now() - playBegan).count();
        double processCpu = (processMs() - processBegan) / 1e3;
        if (!done) state.SkipWithError("the play-through did not reach the ending");

        double cpu = 0;
        for (const auto& f : log.frames()) cpu += f.cpuMs;
        double fps = player.frames() / (cpu / 1e3);
        state.counters["frames"] = player.frames();
        state.counters["fps"] = fps;
        state.counters["peak_MiB"] = peakMiB();
        std::printf("  start-up to the first frame: %.2f ms of wall time, %.2f ms of CPU\n", startupWall, startupCpu);
        std::printf(
            "  %d frames (%.1f min of play), %d battles\n"
            "  %.0f frames/s on the main thread's CPU (%.2f s; %.2f s of wall time, %.0f frames/s; "
            "%.2f s of CPU in all threads); mean %.3f ms\n",
            player.frames(), player.frames() / 3600.0, player.battles(), fps, cpu / 1e3, wall, player.frames() / wall,
            processCpu, cpu / player.frames());
        std::printf("  frame times:\n");
        log.printDistribution();
        // A save writes and syncs the file before its frame ends: its wall time holds the disk's.
        log.printOverExcept(4, kind("save"), "saves");
        std::printf("  frames by kind (a frame may be of several kinds):\n");
        log.printWorstByKind();
        std::printf("  slowest frames:\n");
        log.printSlowest(8);
        std::printf("  peak memory %.1f MiB (decoded resources kept: %.1f MiB); load average after %s\n", peakMiB(),
                    platform::assets::DecodedResources::keptBytes() / 1048576.0, loadAverage().c_str());

        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
        platform::assets::Assets::reset();  // the next run starts with an empty registry and cache
        std::filesystem::current_path(start);
        platform::assets::DecodedResources::reset();
        platform::assets::DecodedResources::setEnabled(true);
    }
}
BENCHMARK(BM_Playthrough)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
