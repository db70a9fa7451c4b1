#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "tovrina/input/ITovInputManager.h"
#include "tovrina/input/TovPointer.h"

namespace platform::display {
class Bitmap;
class BitmapData;
class Sprite;
class Stage;
}  // namespace platform::display
namespace platform::events {
class Event;
class MouseEvent;
}  // namespace platform::events
namespace tovrina::system::replay {
class MouseRecord;
}

namespace tovrina::input::mouse {

class TovMouseButton;

// The engine's mouse (TovG::mouse): a pointer whose global position follows the platform's mouse over
// the game object, three buttons fed by the stage's mouse events, the wheel's last delta for one step,
// and either the platform's cursor or a software cursor image carried by `cursorContainer`.
class TovMouse : public TovPointer, public ITovInputManager {
public:
    // What load() takes: nothing (the built-in arrow), a bitmap class (a factory of bitmaps), an image,
    // or an asset id.
    using BitmapFactory = std::function<std::shared_ptr<platform::display::Bitmap>()>;
    using CursorGraphic =
        std::variant<std::monostate, BitmapFactory, std::shared_ptr<platform::display::BitmapData>, std::string>;

    bool enabled = true;  // when false, button and wheel events are dropped
    int32_t wheel = 0;    // the latest wheel delta, kept for one step
    std::shared_ptr<platform::display::Sprite> cursorContainer;
    bool visible = true;           // write through set_visible
    bool useSystemCursor = false;  // write through set_useSystemCursor
    std::shared_ptr<TovMouseButton> _leftButton;
    std::shared_ptr<TovMouseButton> _middleButton;
    std::shared_ptr<TovMouseButton> _rightButton;
    std::shared_ptr<platform::display::Bitmap> _cursor;
    std::shared_ptr<platform::display::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    platform::display::Stage* _stage = nullptr;

    // Registers the button, leave and wheel listeners on the stage and hides the platform cursor; the
    // visibility reaches the container first at game start.
    explicit TovMouse(std::shared_ptr<platform::display::Sprite> cursorContainer);
    ~TovMouse() override;
    TovMouse(const TovMouse&) = delete;
    TovMouse& operator=(const TovMouse&) = delete;

    // The left, right and middle button in the pressed, just pressed and just released states.
    bool get_pressed() const;
    bool get_justPressed() const;
    bool get_justReleased() const;
    bool get_pressedRight() const;
    bool get_justPressedRight() const;
    bool get_justReleasedRight() const;
    bool get_pressedMiddle() const;
    bool get_justPressedMiddle() const;
    bool get_justReleasedMiddle() const;

    void update() override;
    void reset() override;
    void onFocus() override;
    void onFocusLost() override;
    void destroy() override;

    // Puts a cursor image in the container, `scale` times its size, its top-left pixel at the offset
    // from the mouse position. A missing asset gives a cursor without image.
    void load(const CursorGraphic& graphic = {}, double scale = 1, double xOffset = 0, double yOffset = 0);
    // Drops the cursor image; while the container is shown the built-in arrow takes its place.
    void unload();
    bool set_visible(bool value);
    bool set_useSystemCursor(bool value);
    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();

    // The mouse of this frame for the replay, or null when nothing changed and the left button is up.
    std::shared_ptr<system::replay::MouseRecord> record();
    void playback(const system::replay::MouseRecord& record);

    // Listener of TovG::signals->gameStarted: applies `visible` through set_visible.
    void onGameStart();
    void onMouseLeave(platform::events::Event& event);
    void onMouseWheel(platform::events::MouseEvent& event);

private:
    void showContainer(bool shown);
    void eachStageListener(bool add);
    bool listening_ = false;
};

}  // namespace tovrina::input::mouse
