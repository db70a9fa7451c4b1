/*
 * Stores the tile ids and step time of a cycle; TovTileSpecial::update does the stepping and
 * stands still when delay is 0.
 */
#include "tovrina/addons/tile/TovTileAnimation.h"

#include <utility>

namespace tovrina::addons::tile {

TovTileAnimation::TovTileAnimation(std::string name_, std::vector<int32_t> frames_, double frameRate_, bool looped_,
                                   std::optional<FramesData> framesData_)
    : name(std::move(name_)), frames(std::move(frames_)), looped(looped_), framesData(std::move(framesData_)) {
    set_frameRate(frameRate_);
}

double TovTileAnimation::set_frameRate(double value) {
    frameRate = value;
    // A rate of 20 gives 0.05 seconds; the test also avoids dividing by zero.
    delay = value > 0 ? 1.0 / value : 0;
    return value;
}

void TovTileAnimation::destroy() {
    frames.clear();
    framesData = std::nullopt;
}

}  // namespace tovrina::addons::tile
