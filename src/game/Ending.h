#pragma once
#include <memory>

#include "tovrina/TovSubState.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::tweens {
class TovTween;
}

// The closing pages after the antagonist's death, over a black screen: the victory page, the
// credits and the closing page, which stays until the program is closed. Only F4 is read.
class Ending : public tovrina::TovSubState {
public:
    static constexpr int LAST_PAGE = 4;

    std::shared_ptr<tovrina::TovSprite> paper1;  // the page on view
    std::shared_ptr<tovrina::TovSprite> paper2;  // the next page, waiting below the screen
    int place = 2;                               // the page on view: 2 victory, 3 credits, 4 closing
    double timer = 7.0;                          // seconds before the next page turn; -1 while a turn runs
    int selection = 0;

    static std::shared_ptr<Ending> make();

    void update(double elapsed) override;
    void endTween(tovrina::tweens::TovTween* tween);

    Ending() = default;

private:
    void build();
    void turnPage();
};
