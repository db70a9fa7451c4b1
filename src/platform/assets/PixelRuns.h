#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform::assets {

// A picture kept as runs of equal pixels, row after row: sprite sheets, mostly clear with flat
// colours, take a few percent of their pixels' memory, and a fresh bitmap is made from them about as
// fast as by copying the pixels.
class PixelRuns {
public:
    // The runs of an image's pixels (exact 32-bit values, the colour of clear pixels included).
    static PixelRuns of(const display::BitmapData& image);

    // A new transparent image of the same size and pixels, owned by the caller alone.
    std::shared_ptr<display::BitmapData> toBitmap() const;
    // The memory the runs take.
    size_t bytes() const { return runs_.capacity() * sizeof(Run); }

private:
    struct Run {
        uint32_t length;
        uint32_t pixel;
    };
    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
};

}  // namespace platform::assets
