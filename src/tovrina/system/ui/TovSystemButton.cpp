/*
 * Turns raw mouse events into clicks for a debugger button. The constructor registers the mouse
 * listeners and destroy removes them. In between, a press only sets a flag, and a release that
 * finds the flag set on an enabled button flips the toggle state and runs the handler.
 */
#include "tovrina/system/ui/TovSystemButton.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"
#include "tovrina/system/debug/DebuggerUtil.h"

namespace tovrina::system::ui {

using platform::events::MouseEvent;

TovSystemButton::TovSystemButton(std::shared_ptr<platform::display::BitmapData> icon, std::function<void()> handler,
                                 bool toggle) {
    if (icon) changeIcon(std::move(icon));
    upHandler = std::move(handler);
    toggleMode = toggle;
    eachListener(true);
}

void TovSystemButton::eachListener(bool add) {
    using platform::events::listener;
    // One list serves both directions, so an event type added here is registered by the
    // constructor and removed by destroy.
    const std::pair<const char*, platform::events::EventDispatcher::Listener> listeners[] = {
        {MouseEvent::MOUSE_UP, listener(this, &TovSystemButton::onMouseUp)},
        {MouseEvent::MOUSE_DOWN, listener(this, &TovSystemButton::onMouseDown)},
        {MouseEvent::MOUSE_OUT, listener(this, &TovSystemButton::onMouseOut)},
        {MouseEvent::MOUSE_OVER, listener(this, &TovSystemButton::onMouseOver)},
    };
    for (const auto& [type, l] : listeners) {
        if (add) addEventListener(type, l);
        else removeEventListener(type, l);
    }
}

void TovSystemButton::changeIcon(std::shared_ptr<platform::display::BitmapData> icon) {
    if (_icon) removeChild(_icon);
    _icon = std::make_shared<platform::display::Bitmap>(debug::DebuggerUtil::fixSize(std::move(icon)));
    addChild(_icon);
}

bool TovSystemButton::set_toggled(bool value) {
    if (toggleMode) set_alpha(value ? 0.3 : 1.0);
    toggled = value;
    return value;
}

void TovSystemButton::destroy() {
    eachListener(false);
    _icon = nullptr;
    upHandler = nullptr;
}

void TovSystemButton::onMouseUp(MouseEvent&) {
    // A release on a disabled button returns before the flag is cleared, so the press stays
    // pending.
    if (!enabled || !_mouseDown) return;
    // The state flips outside toggle mode too; there set_toggled only leaves the alpha alone. Both
    // fields are settled before the handler runs, so it sees the new state.
    set_toggled(!toggled);
    _mouseDown = false;
    // A copy: the handler may destroy this button (a window's close), which clears the original.
    if (auto handler = upHandler) handler();
}

void TovSystemButton::onMouseDown(MouseEvent&) { _mouseDown = true; }

void TovSystemButton::onMouseOver(MouseEvent&) { set_alpha(get_alpha() - 0.2); }

void TovSystemButton::onMouseOut(MouseEvent&) { set_alpha(get_alpha() + 0.2); }

}  // namespace tovrina::system::ui
