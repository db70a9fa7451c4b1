#pragma once
#include <memory>

#include "tovrina/tweens/TweenOptions.h"

namespace tovrina {
class TovSprite;
}

// The full-screen pages of the title menu and the ending: frames of "assets/sprites/paper.png",
// turned by sliding the page on view up out of the screen while the next one slides up into it.
class PaperPage {
public:
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 256;
    static constexpr double TURN_SECONDS = 1;

    // A page at (0, y) with the sheet's frames and the animation "n" (frames 0 to 5, shown by index).
    static std::shared_ptr<tovrina::TovSprite> create(double y);
    // Slides the page to `y` over a page turn, easing out, and calls `done` at the end.
    static void slide(const std::shared_ptr<tovrina::TovSprite>& page, double y,
                      tovrina::tweens::TweenOptions::Callback done = nullptr);
    // A page turn: `next` shows page `index` and slides up into view while `shown` slides up out of
    // it; `done` is called when it is over.
    static void turn(const std::shared_ptr<tovrina::TovSprite>& shown, const std::shared_ptr<tovrina::TovSprite>& next,
                     int index, tovrina::tweens::TweenOptions::Callback done);
    // After a turn: `shown` takes the page `next` came with and is back in view, `next` waits below
    // the screen showing page `index`.
    static void settle(const std::shared_ptr<tovrina::TovSprite>& shown,
                       const std::shared_ptr<tovrina::TovSprite>& next, int index);
};
