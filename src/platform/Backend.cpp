/*
 * Renders the stage into a memory picture, shrunk by a whole divisor when the window exceeds the
 * size limits, and also holds the per-frame asset and audio service and the opening of links.
 */
#include "platform/Backend.h"

#include <algorithm>
#include <cmath>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/os/Process.h"
#include "platform/render/Compositor.h"

namespace platform {

// Finds the smallest divisor whose picture meets both the side and the pixel limit. Sides round
// up, so 2001 at divisor 2 gives 1001 and the odd last column is still covered. The 64-bit sides
// keep the product from overflowing.
int Picture::scaleFor(int windowWidth, int windowHeight) {
    const int64_t w = std::max(0, windowWidth), h = std::max(0, windowHeight);
    auto fits = [&](int64_t k) {
        int64_t pw = (w + k - 1) / k, ph = (h + k - 1) / k;
        return pw <= kMaxSide && ph <= kMaxSide && pw * ph <= kMaxPixels;
    };
    // A first guess from the area and the longer side (never above the answer), then the few steps up to it.
    auto k = std::max<int64_t>({1,
                                static_cast<int64_t>(std::sqrt(static_cast<double>(w) * static_cast<double>(h) /
                                                               static_cast<double>(kMaxPixels))),
                                std::max(w, h) / kMaxSide});
    while (k > 1 && fits(k - 1)) --k;
    while (!fits(k)) ++k;
    return static_cast<int>(k);
}

void compositeStage(display::Stage& stage, Picture& picture) {
    const int k = Picture::scaleFor(stage.get_stageWidth(), stage.get_stageHeight());
    // Must round exactly as `scaleFor` does, or the picture could exceed the limits checked there.
    auto shrunk = [k](int side) { return static_cast<int>((std::max<int64_t>(0, side) + k - 1) / k); };
    const int w = shrunk(stage.get_stageWidth()), h = shrunk(stage.get_stageHeight());
    picture.width = w;
    picture.height = h;
    picture.scale = k;
    // assign keeps the buffer when the size is unchanged or smaller: no allocation per frame.
    picture.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u | stage.get_color());
    // The size is already stored, so an empty window yields an empty picture rather than the
    // previous one.
    if (w <= 0 || h <= 0) return;
    render::Surface target;
    target.pixels = picture.pixels.data();
    target.width = w;
    target.height = h;
    target.stride = w;
    target.transparent = false;
    render::Compositor::renderStage(stage, target, k);
}

void serviceBeforeFrame() {
    Lib::guard([] { assets::Assets::poll(); });
    media::Audio::beforeFrame();
}

bool openUrlExternally(const std::string& url) {
    // A leading dash would make xdg-open take the text as an option.
    if (url.empty() || url[0] == '-') return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    return os::Process::spawnDetached({"xdg-open", url});
}

}  // namespace platform
