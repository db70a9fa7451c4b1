#pragma once
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "tovrina/util/ITovDestroyable.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display
namespace platform::events {
class MouseEvent;
}

namespace tovrina::system::ui {

// A small icon button of the debugger. A click is a press on the button followed by a release over
// it (a press released elsewhere stays pending until the next release over the button); each
// completed click flips `toggled` and calls `upHandler`. In toggle mode the alpha shows the state:
// 0.3 while toggled, 1 otherwise; hovering lowers the alpha by 0.2 and leaving raises it again.
class TovSystemButton : public platform::display::Sprite, public util::ITovDestroyable {
public:
    explicit TovSystemButton(std::shared_ptr<platform::display::BitmapData> icon,
                             std::function<void()> upHandler = nullptr, bool toggleMode = false);

    std::function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;
    bool toggled = false;  // write through set_toggled
    std::shared_ptr<platform::display::Bitmap> _icon;
    bool _mouseDown = false;

    // Shows the image (the button's only child) at (0, 0) in place of the one before.
    void changeIcon(std::shared_ptr<platform::display::BitmapData> icon);
    bool set_toggled(bool value);
    // Stops listening to the mouse and lets go of the icon and the handler; the icon stays shown.
    void destroy() override;

    void onMouseUp(platform::events::MouseEvent& event);
    void onMouseDown(platform::events::MouseEvent& event);
    void onMouseOver(platform::events::MouseEvent& event);
    void onMouseOut(platform::events::MouseEvent& event);

private:
    void eachListener(bool add);
};

}  // namespace tovrina::system::ui
