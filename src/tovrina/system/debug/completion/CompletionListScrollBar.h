#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform::display {
class Bitmap;
}

namespace tovrina::system::debug::completion {

// The thin bar beside a completion list's rows; its handle shows which part of the items is in view.
class CompletionListScrollBar : public platform::display::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xFF444444;
    static constexpr uint32_t HANDLE_COLOR = 0xFF222222;

    CompletionListScrollBar(int x, int y, int width, int height);

    // A 1-pixel-high image stretched to the handle's height.
    std::shared_ptr<platform::display::Bitmap> handle;

    // The handle covers rows / count of the bar (at most all of it), placed at first / count of it and
    // kept inside the bar. Without items the handle fills the bar.
    void updateHandle(int first, int count, int rows);

private:
    int height_ = 0;
};

}  // namespace tovrina::system::debug::completion
