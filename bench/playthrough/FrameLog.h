#pragma once
// Every frame of a run with its CPU and wall time and what happened in it, and the summaries printed
// from them: the distribution of frame times (percentiles, frames over the budgets) and the worst
// frames of each kind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class FrameLog {
public:
    struct Frame {
        int index;
        double cpuMs;
        double wallMs;
        unsigned kinds;  // bit i set: the frame is of kind i of the log's list
    };

    explicit FrameLog(std::vector<std::string> kinds) : kinds_(std::move(kinds)) { frames_.reserve(1 << 15); }

    void add(Frame frame) { frames_.push_back(std::move(frame)); }
    const std::vector<Frame>& frames() const { return frames_; }

    // p50, p99, p99.9 and max, and the frames over 4, 8 and 16.7 ms, of the CPU and the wall times.
    void printDistribution() const {
        std::printf("  %-5s %8s %8s %8s %8s %7s %7s %7s\n", "", "p50", "p99", "p99.9", "max", ">4ms", ">8ms",
                    ">16.7ms");
        printRow("cpu", [](const Frame& f) { return f.cpuMs; });
        printRow("wall", [](const Frame& f) { return f.wallMs; });
    }

    // For each kind: how many frames, their median and worst CPU time, the worst one's wall time and
    // frame number.
    void printWorstByKind() const {
        std::printf("  %-16s %6s %10s %10s %10s %8s\n", "kind", "frames", "cpu p50", "cpu max", "its wall", "frame");
        for (size_t k = 0; k < kinds_.size(); ++k) {
            const std::string& kind = kinds_[k];
            std::vector<const Frame*> of;
            for (const Frame& f : frames_)
                if (f.kinds & (1u << k)) of.push_back(&f);
            if (of.empty()) {
                std::printf("  %-16s %6d\n", kind.c_str(), 0);
                continue;
            }
            std::vector<double> cpu;
            for (const Frame* f : of) cpu.push_back(f->cpuMs);
            const Frame* worst = *std::max_element(of.begin(), of.end(),
                                                   [](const Frame* a, const Frame* b) { return a->cpuMs < b->cpuMs; });
            std::printf("  %-16s %6zu %7.2f ms %7.2f ms %7.2f ms %8d\n", kind.c_str(), of.size(), percentile(cpu, 50),
                        worst->cpuMs, worst->wallMs, worst->index);
        }
    }

    // How many frames over `ms` of CPU and of wall time are of none of the kinds in `leftOut`.
    void printOverExcept(double ms, unsigned leftOut, const char* what) const {
        long cpu = 0, wall = 0;
        for (const Frame& f : frames_) {
            if (f.kinds & leftOut) continue;
            cpu += f.cpuMs > ms;
            wall += f.wallMs > ms;
        }
        std::printf("  frames over %g ms but %s: %ld of CPU, %ld of wall time\n", ms, what, cpu, wall);
    }

    // The n slowest frames by CPU time, with what happened in each.
    void printSlowest(size_t n) const {
        std::vector<const Frame*> order;
        for (const Frame& f : frames_) order.push_back(&f);
        std::sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) { return a->cpuMs > b->cpuMs; });
        for (size_t i = 0; i < std::min(n, order.size()); ++i) {
            const Frame& f = *order[i];
            std::string what;
            for (size_t k = 0; k < kinds_.size(); ++k)
                if (f.kinds & (1u << k)) what += (what.empty() ? "" : ", ") + kinds_[k];
            std::printf("  frame %6d  cpu %6.2f ms  wall %6.2f ms  %s\n", f.index, f.cpuMs, f.wallMs, what.c_str());
        }
    }

    // The value below which `p` percent of the values lie (nearest rank).
    static double percentile(std::vector<double> values, double p) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
        return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
    }

private:
    std::vector<std::string> kinds_;
    std::vector<Frame> frames_;

    template <typename Get>
    void printRow(const char* name, Get get) const {
        std::vector<double> v;
        for (const Frame& f : frames_) v.push_back(get(f));
        auto over = [&](double ms) { return std::count_if(v.begin(), v.end(), [&](double x) { return x > ms; }); };
        std::printf("  %-5s %5.2f ms %5.2f ms %5.2f ms %5.2f ms %7td %7td %7td\n", name, percentile(v, 50),
                    percentile(v, 99), percentile(v, 99.9), percentile(v, 100), over(4), over(8), over(16.7));
    }
};

}  // namespace bench
