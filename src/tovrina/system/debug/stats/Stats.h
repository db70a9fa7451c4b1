#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/system/debug/watch/Watch.h"

namespace tovrina::system::debug::stats {

// The statistics window: frames drawn per second, the average time of an update and of a drawing
// pass, and the draw calls of the last pass, measured on the platform's millisecond clock and shown
// again twice a second.
class Stats : public watch::Watch {
public:
    static constexpr int32_t REFRESH_MS = 500;

    explicit Stats(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                   double width = 0, double height = 0, bool resizable = true,
                   std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);

    void updateStarted(int32_t now);
    void updateEnded(int32_t now);
    void drawStarted(int32_t now);
    void drawEnded(int32_t now, int drawCalls);

private:
    void show(double fps, double updateMs, double drawMs, int drawCalls);

    std::optional<int32_t> periodStart_;
    int32_t updateStart_ = 0, drawStart_ = 0;
    int32_t updateTotal_ = 0, drawTotal_ = 0;
    int updates_ = 0, draws_ = 0;
};

}  // namespace tovrina::system::debug::stats
