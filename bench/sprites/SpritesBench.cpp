// The many-sprites scene: N animated 16x16 sprites (the hero's walk from assets/sprites/ov.png) moving
// and bouncing off the edges of the 240x256 logical screen, drawn by one camera into the 480x512
// stage (2 window pixels a logical pixel), on the headless backend. Per frame: the engine's step
// (motion, animation, camera) and its drawing pass (draw stack, batches, the stage picture) apart.
// Beside it in the same run: the same picture through SDL2's software renderer (one SDL_RenderCopy
// per sprite into a 480x512 surface) and a plain memcpy of one frame; a table of ratios closes the run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/RepeatedRuns.h"
#include "common/SdlSoftwarePeer.h"
#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "shell/DefaultAssetLibrary.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/TovState.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"

namespace {

using tovrina::TovG;
using tovrina::TovSprite;

constexpr int kCounts[] = {1000, 10000, 50000};
const char* const kSheet = "assets/sprites/ov.png";

// A sprite that turns back at the edges of the logical screen. Speeds of 1 or 2 pixels a step keep it
// on whole pixels, so SDL's integer rectangles draw the very same picture.
class Bouncer : public TovSprite {
public:
    static std::shared_ptr<Bouncer> create(double x, double y) {
        std::shared_ptr<Bouncer> b(new Bouncer());
        b->init(x, y, std::nullopt);
        return b;
    }
    void update(double elapsed) override {
        TovSprite::update(elapsed);
        if ((x <= 0 && velocity->get_x() < 0) || (x >= 240 - 16 && velocity->get_x() > 0))
            velocity->set_x(-velocity->get_x());
        if ((y <= 0 && velocity->get_y() < 0) || (y >= 256 - 16 && velocity->get_y() > 0))
            velocity->set_y(-velocity->get_y());
    }
};

// The running game on the headless stage, made once for the whole program.
struct World {
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    platform::Picture picture;
    std::vector<std::shared_ptr<Bouncer>> sprites;
    int count = -1;

    World() {
        tovrina::TovG::initStatics();
        hb = platform::backend::headless::HeadlessBackend::install();
        platform::Lib::create(
            [] {
                platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
                platform::Lib::current()->addChild(
                    std::make_shared<tovrina::TovGame>(240, 256, nullptr, 1, 60, 60, true));
            },
            480, 512, 60.0, 0, 156, "sprites");
        hb->step();
        TovG::mouse->set_visible(false);
        hb->step();
    }
    ~World() {
        sprites.clear();
        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
    }

    // N sprites at the same places, speeds and animation phases every time.
    void populate(int n) {
        if (n == count) return;
        auto state = TovG::get_state();
        state->clear();
        sprites.clear();
        uint32_t seed = 2024;
        auto rnd = [&seed](int mod) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(mod));
        };
        const double speeds[] = {-120, -60, 60, 120};
        for (int i = 0; i < n; ++i) {
            auto s = Bouncer::create(rnd(240 - 16), rnd(256 - 16));
            s->loadGraphic(std::string(kSheet), true, 16, 16);
            s->animation->add("walk", {0, 1, 2, 1}, 6 + rnd(6));
            s->animation->play("walk", true, false, rnd(4));
            s->velocity->set(speeds[rnd(4)], speeds[rnd(4)]);
            state->add(s);
            sprites.push_back(s);
        }
        count = n;
        for (int i = 0; i < 3; ++i) frame();
    }
    void step() { TovG::game->step(); }
    void draw() {
        TovG::game->draw();
        platform::compositeStage(*TovG::get_stage(), picture);
    }
    void frame() {
        step();
        draw();
    }
};

World& world() {
    static World w;
    return w;
}

// SDL2 drawing the sprites where the engine has them now.
struct Peer {
    bench::SdlSoftwarePeer sdl{480, 512};
    SDL_Texture* sheet = nullptr;
    Peer() {
        auto image = platform::assets::Assets::getBitmapData(kSheet, false);
        if (image)
            sheet = sdl.upload(image->data(), image->get_width(), image->get_height(), image->get_width(), false);
    }
    void draw(const std::vector<std::shared_ptr<Bouncer>>& sprites) {
        sdl.fill(0xFF000000);
        for (const auto& s : sprites) {
            const auto& r = *s->_frame->frame;
            sdl.draw(sheet, {static_cast<int>(r.x), static_cast<int>(r.y), 16, 16},
                     {static_cast<int>(2 * s->x), static_cast<int>(2 * s->y), 32, 32});
        }
        sdl.flush();
    }
};

std::map<std::string, std::string>& pictureChecks() {
    static std::map<std::string, std::string> m;
    return m;
}

void update(benchmark::State& state, int n) {
    world().populate(n);
    for (auto _ : state) world().step();
}

void draw(benchmark::State& state, int n) {
    world().populate(n);
    for (auto _ : state) {
        world().draw();
        benchmark::ClobberMemory();
    }
}

void sdl(benchmark::State& state, int n) {
    world().populate(n);
    Peer peer;
    if (!peer.sdl.ok() || !peer.sheet) {
        state.SkipWithError(peer.sdl.ok() ? "no sprite sheet" : peer.sdl.error().c_str());
        return;
    }
    for (auto _ : state) {
        peer.draw(world().sprites);
        benchmark::ClobberMemory();
    }
    world().draw();
    auto d = peer.sdl.differenceFrom(world().picture.pixels.data(), world().picture.width);
    char text[64];
    std::snprintf(text, sizeof text, d.same() ? "same picture" : "%ld px differ, by %d at most", d.pixels,
                  d.maxChannel);
    pictureChecks()[std::to_string(n)] = text;
    state.SetLabel(text);
}

void memcpyFrame(benchmark::State& state) {
    std::vector<uint32_t> from(480 * 512, 0xFF102030), to(480 * 512);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void inMilliseconds(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    bench::withMinimum(b);
}

const bool registered = [] {
    for (int n : kCounts) {
        std::string base = "Sprites/" + std::to_string(n);
        benchmark::RegisterBenchmark((base + "/update").c_str(), update, n)->Apply(inMilliseconds);
        benchmark::RegisterBenchmark((base + "/draw").c_str(), draw, n)->Apply(inMilliseconds);
        benchmark::RegisterBenchmark((base + "/sdl").c_str(), sdl, n)->Apply(inMilliseconds);
    }
    benchmark::RegisterBenchmark("Frame/memcpy", memcpyFrame)->Apply(inMilliseconds);
    return true;
}();

// Keeps the least time of every benchmark, in milliseconds, while printing as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || (r.run_type == Run::RT_Aggregate && r.aggregate_name != "min")) continue;
            static const double toMs[] = {1e-6, 1e-3, 1, 1e3};
            double t = r.GetAdjustedRealTime() * toMs[r.time_unit];
            auto [it, added] = ms.emplace(r.run_name.function_name, t);
            if (!added) it->second = std::min(it->second, t);
        }
    }
    double get(const std::string& name) const {
        auto it = ms.find(name);
        return it == ms.end() ? -1 : it->second;
    }
};

void printSummary(const Collector& c) {
    double copy = c.get("Frame/memcpy");
    std::printf("\nSummary, ms per frame (least of the repetitions); memcpy of one 480x512 frame: %.4f ms\n", copy);
    std::printf("%8s %10s %10s %10s %10s %12s  %s\n", "sprites", "update", "draw", "SDL2", "SDL2/draw", "draw/memcpy",
                "SDL2's picture vs ours");
    for (int n : kCounts) {
        std::string base = "Sprites/" + std::to_string(n);
        double up = c.get(base + "/update"), dr = c.get(base + "/draw"), peer = c.get(base + "/sdl");
        if (dr < 0) continue;
        auto check = pictureChecks().find(std::to_string(n));
        std::printf("%8d %10.3f %10.3f %10.3f %9.1fx %11.1fx  %s\n", n, up, dr, peer, peer > 0 ? peer / dr : 0.0,
                    copy > 0 ? dr / copy : 0.0, check == pictureChecks().end() ? "-" : check->second.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Collector collector;
    if (!bench::runRepeated(argc, argv, collector)) return 1;
    printSummary(collector);
    benchmark::Shutdown();
    return 0;
}
