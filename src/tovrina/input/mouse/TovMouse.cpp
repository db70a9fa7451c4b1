#include "tovrina/input/mouse/TovMouse.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Mouse.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/util/TovSignalListener.h"

namespace tovrina::input::mouse {

namespace {
util::TovListener<> gameStartListener(TovMouse* mouse) { return util::TovListener<>::bind(mouse, &TovMouse::onGameStart); }
}  // namespace

TovMouse::TovMouse(std::shared_ptr<platform::display::Sprite> container) : cursorContainer(std::move(container)) {
    if (TovG::signals) {
        TovG::signals->gameStarted.add(gameStartListener(this));
        listening_ = true;
    }
    platform::ui::Mouse::hide();
}

TovMouse::~TovMouse() {
    // A mouse dropped without destroy must not stay a listener of the signal it would dangle in.
    if (listening_ && TovG::signals) TovG::signals->gameStarted.remove(gameStartListener(this));
}

void TovMouse::showContainer(bool shown) {
    if (cursorContainer) cursorContainer->set_visible(shown);
}

bool TovMouse::set_visible(bool value) {
    if (value) {
        if (useSystemCursor) {
            platform::ui::Mouse::show();
        } else {
            showContainer(true);
            platform::ui::Mouse::hide();
        }
    } else {
        showContainer(false);
        platform::ui::Mouse::hide();
    }
    visible = value;
    return value;
}

bool TovMouse::set_useSystemCursor(bool value) {
    if (value) {
        showContainer(false);
        platform::ui::Mouse::show();
    } else {
        platform::ui::Mouse::hide();
        if (visible) showContainer(true);
    }
    useSystemCursor = value;
    return value;
}

void TovMouse::onFocusLost() {
    _visibleWhenFocusLost = visible;
    if (visible) {
        showContainer(false);
        platform::ui::Mouse::hide();
        visible = false;
    }
    // While the window has no focus the platform cursor is shown.
    platform::ui::Mouse::show();
}

void TovMouse::onFocus() {
    reset();
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void TovMouse::onGameStart() { set_visible(visible); }

void TovMouse::destroy() {
    cursorContainer = nullptr;
    if (listening_ && TovG::signals) TovG::signals->gameStarted.remove(gameStartListener(this));
    listening_ = false;
}

}  // namespace tovrina::input::mouse
