#pragma once
#include <memory>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "tovrina/TovState.h"
#include "tovrina/util/TovColor.h"

namespace runtime {
class ClassInfo;
}
namespace tovrina::util {
class TovTimer;
}
namespace tovrina::tweens {
class TovTween;
}

namespace tovrina::system {

// The engine's splash screen, shown once before the game's first state unless the game object was
// made with the splash skipped. Over 0.636 s it draws the engine logo piece by piece on black, with
// the engine's name below taking each piece's colour and the splash sound playing; then logo and
// name fade out over 3 s, the settings it changed are restored and the game switches to `nextState`.
// It draws with platform display objects on the stage, above the game, not with engine sprites.
class TovSplash : public TovState {
public:
    using PieceFunction = void (TovSplash::*)();

    // The state to switch to when the splash ends (a registered state class); null until the game
    // object chooses the splash.
    static const runtime::ClassInfo* nextState;

    explicit TovSplash(int maxSize = 0);

    std::shared_ptr<platform::display::Sprite> _sprite;
    platform::display::Graphics* _gfx = nullptr;  // _sprite's graphics
    std::shared_ptr<platform::text::TextField> _text;
    std::vector<double> _times;
    std::vector<int> _colors;
    std::vector<PieceFunction> _functions;
    int _curPart = 0;
    util::TovColor _cachedBgColor = 0;
    bool _cachedTimestep = true;
    bool _cachedAutoPause = true;

    void destroy() override;
    void create() override;
    void onResize(int width, int height) override;
    void timerCallback(util::TovTimer* timer);
    void onComplete(tweens::TovTween* tween);

    void drawGreen();
    void drawYellow();
    void drawRed();
    void drawBlue();
    void drawLightBlue();

private:
    // One filled polygon through the points (x0, y0, x1, y1, ...), in the colour at full opacity.
    void fillPolygon(int color, std::initializer_list<double> points);
};

}  // namespace tovrina::system
