/*
 * Run-length codes a bitmap's pixels and expands them again. The pixels are scanned as one block
 * of width times height, so a run may continue from one row into the next.
 */
#include "platform/assets/PixelRuns.h"

namespace platform::assets {

PixelRuns PixelRuns::of(const display::BitmapData& image) {
    PixelRuns runs;
    const uint32_t* pixels = image.data();
    if (!pixels) return runs;
    runs.width_ = image.get_width();
    runs.height_ = image.get_height();
    const uint32_t* end = pixels + static_cast<size_t>(runs.width_) * static_cast<size_t>(runs.height_);
    for (const uint32_t* p = pixels; p != end;) {
        // Pixels A A A B give {3, A} and {1, B}; starting at p + 1 makes every run at least one
        // long.
        const uint32_t* q = p + 1;
        while (q != end && *q == *p) ++q;
        runs.runs_.push_back({static_cast<uint32_t>(q - p), *p});
        p = q;
    }
    // bytes() counts capacity, so spare room left by growth would be counted as well.
    runs.runs_.shrink_to_fit();
    return runs;
}

std::shared_ptr<display::BitmapData> PixelRuns::toBitmap() const {
    // Each pixel written once, straight from its run.
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (const Run& run : runs_) pixels.insert(pixels.end(), run.length, run.pixel);
    return std::make_shared<display::BitmapData>(width_, height_, std::move(pixels));
}

}  // namespace platform::assets
