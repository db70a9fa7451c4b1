/*
 * Measures update and drawing times and shows their averages as rows of a watch window. Each
 * started call must come before its ended call, which adds the time between them to a running
 * total. Only drawEnded closes a period: once enough time has passed it shows the figures and
 * starts the totals again from zero.
 */
#include "tovrina/system/debug/stats/Stats.h"

#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "tovrina/math/TovMath.h"

namespace tovrina::system::debug::stats {

namespace {
std::string milliseconds(double ms) { return runtime::toString(math::TovMath::roundDecimal(ms, 1)) + " ms"; }
}  // namespace

Stats::Stats(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon, double width, double height,
             bool resizable, std::optional<platform::geom::Rectangle> bounds, bool closable)
    : Watch(title, std::move(icon), width, height, resizable, bounds, closable) {
    // Fills the rows with zeros so that the window is not blank before the first period ends.
    show(0, 0, 0, 0);
}

void Stats::updateStarted(int32_t now) { updateStart_ = now; }

void Stats::updateEnded(int32_t now) {
    updateTotal_ = runtime::addInt32(updateTotal_, runtime::subInt32(now, updateStart_));
    updates_++;
}

void Stats::drawStarted(int32_t now) { drawStart_ = now; }

void Stats::drawEnded(int32_t now, int drawCalls) {
    drawTotal_ = runtime::addInt32(drawTotal_, runtime::subInt32(now, drawStart_));
    draws_++;
    if (!periodStart_) {  // the first frame only starts the count
        periodStart_ = now;
        updateTotal_ = drawTotal_ = 0;
        updates_ = draws_ = 0;
        return;
    }
    int32_t period = runtime::subInt32(now, *periodStart_);
    if (period < REFRESH_MS) return;
    // The real length of the period is used, not REFRESH_MS: 30 draws in 500 ms give 60 FPS. A
    // period may pass without an update, hence the check on updates_, but draws_ is at least 1
    // because this call has just counted itself.
    show(draws_ * 1000.0 / period, updates_ ? static_cast<double>(updateTotal_) / updates_ : 0,
         static_cast<double>(drawTotal_) / draws_, drawCalls);
    periodStart_ = now;
    updateTotal_ = drawTotal_ = 0;
    updates_ = draws_ = 0;
}

void Stats::show(double fps, double updateMs, double drawMs, int drawCalls) {
    showRows({{"FPS", runtime::toString(runtime::roundInt(fps))},
              {"Update", milliseconds(updateMs)},
              {"Draw", milliseconds(drawMs)},
              {"Draw calls", runtime::toString(drawCalls)}});
}

}  // namespace tovrina::system::debug::stats
