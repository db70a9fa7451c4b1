#pragma once
#include <memory>

#include "tovrina/TovState.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::tweens {
class TovTween;
}
namespace tovrina::util {
class TovSave;
}

// The game's first state: two introduction pages, then the title picture with its two-item menu,
// New Game or Load (continue). Pages turn by sliding the page on view up out of the screen while the
// next one slides up into it.
class MenuState : public tovrina::TovState {
public:
    static constexpr int TITLE = 5;  // `place` of the title menu

    std::shared_ptr<tovrina::util::TovSave> save;
    std::shared_ptr<tovrina::TovSprite> paper1;  // the page on view
    std::shared_ptr<tovrina::TovSprite> paper2;  // the next page, waiting below the screen
    int place = 0;                               // page counter; TITLE in the menu
    double timer = 3.0;                          // seconds before the next page turn; -1 while a turn runs
    int selection = 0;                           // 0 new game, 1 continue, -1 once chosen

    MenuState() = default;

    void create() override;
    void update(double elapsed) override;
    void endTween(tovrina::tweens::TovTween* tween);
    void newGame();
    void newState();

    // F4 just pressed switches full screen on or off; every screen of the game calls it first.
    static void checkFullscreen();

private:
    void turnPage();
    // The closing fade, the theme fading with it, then the exploration state.
    void leave();
    void updateMenu();
    std::function<void()> later(void (MenuState::*method)());
};
