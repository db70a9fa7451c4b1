#pragma once
#include <memory>
#include "tovrina/input/ITovInputManager.h"

namespace platform::display {
class Sprite;
}

namespace tovrina::input::mouse {

// The engine's mouse manager (TovG::mouse), as far as the engine core drives it: which cursor shows
// (the platform's or the software cursor carried by `cursorContainer`), hidden and restored around
// focus changes and first applied at game start. Pointer position, buttons, wheel, swipes and the
// cursor image join with the mouse input itself.
class TovMouse : public ITovInputManager {
public:
    // Hides the platform cursor; the visibility reaches the container first at game start.
    explicit TovMouse(std::shared_ptr<platform::display::Sprite> cursorContainer);
    ~TovMouse() override;
    TovMouse(const TovMouse&) = delete;
    TovMouse& operator=(const TovMouse&) = delete;

    bool enabled = true;
    int wheel = 0;
    std::shared_ptr<platform::display::Sprite> cursorContainer;
    bool visible = true;           // write through set_visible
    bool useSystemCursor = false;  // write through set_useSystemCursor
    bool _visibleWhenFocusLost = true;

    bool set_visible(bool value);
    bool set_useSystemCursor(bool value);

    void reset() override {}   // no button records yet
    void update() override {}  // no pointer position yet
    void onFocus() override;
    void onFocusLost() override;
    void destroy() override;
    // Listener of TovG::signals->gameStarted: applies `visible` through set_visible.
    void onGameStart();

private:
    void showContainer(bool shown);
    bool listening_ = false;
};

}  // namespace tovrina::input::mouse
