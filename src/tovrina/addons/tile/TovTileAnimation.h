#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrina::addons::tile {

// The parameters one position of a tile animation may carry: its own flips and quarter turn. A
// field not given reads as false or 0.
struct TovTileFrameParams {
    bool flipX = false;
    bool flipY = false;
    int32_t rotate = 0;
};

// The tile ids a special tile cycles through, with the time each one stays.
class TovTileAnimation {
public:
    using FramesData = std::vector<std::optional<TovTileFrameParams>>;

    std::string name;
    double delay = 0;  // seconds per step; 0 when the frame rate is 0 or less (no advance)
    std::vector<int32_t> frames;
    bool looped = true;                    // kept with the animation; the special tile always wraps
    std::optional<FramesData> framesData;  // per position of `frames`; an entry may be empty
    double frameRate = 0;                  // write through set_frameRate

    TovTileAnimation(std::string name, std::vector<int32_t> frames, double frameRate = 0, bool looped = true,
                     std::optional<FramesData> framesData = std::nullopt);

    double set_frameRate(double value);
    void destroy();
};

}  // namespace tovrina::addons::tile
