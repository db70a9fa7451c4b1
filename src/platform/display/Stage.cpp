#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

Stage::Stage(int width, int height, uint32_t color)
    : width_(std::max(0, width)), height_(std::max(0, height)), color_(color & 0xFFFFFF) {}

Stage::~Stage() = default;

void Stage::set_frameRate(double fps) {
    if (std::isnan(fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::set_displayState(StageDisplayState v) {
    if (v == displayState_) return;
    displayState_ = v;
    if (displayStateHandler_) displayStateHandler_(v);
}

void Stage::resize(int width, int height) {
    if (resizeHandler_)
        resizeHandler_(width, height);
    else
        setStageSize(width, height);
}

void Stage::setStageSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    events::Event e(events::Event::RESIZE);
    dispatchEvent(e);
}

}  // namespace platform::display
