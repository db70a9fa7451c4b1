/*
 * Turns stage button events into state changes and, once per update, turns fresh presses and
 * releases into swipe data. A press stores position and ticks; the later release reads them as the
 * start of the swipe. Events pass only while the shared mouse exists and is enabled.
 */
#include "tovrina/input/mouse/TovMouseButton.h"

#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/input/TovSwipe.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::input::mouse {

namespace {
bool mouseEnabled() { return TovG::mouse && TovG::mouse->enabled; }
}  // namespace

TovMouseButton::TovMouseButton(int32_t id) : TovInput(id), justPressedPosition(math::TovPoint::get(0, 0)) {}

void TovMouseButton::update() {
    // Runs first so that the checks below see the state already aged for this step.
    TovInput::update();
    const auto& mouse = TovG::mouse;
    if (current == TovInputStatus::JUST_PRESSED) {
        if (mouse && justPressedPosition) justPressedPosition->set(mouse->screenX, mouse->screenY);
        // Without a game the press time is recorded as 0, not the initial -1.
        justPressedTimeInTicks = TovG::game ? TovG::game->ticks : 0;
    } else if (current == TovInputStatus::JUST_RELEASED && mouse && justPressedPosition) {
        TovG::swipes.push_back(std::make_shared<TovSwipe>(
            ID, justPressedPosition, mouse->getScreenPosition(nullptr, math::TovPoint::get()), justPressedTimeInTicks));
    }
}

void TovMouseButton::onDown(platform::events::Event&) {
    if (mouseEnabled()) press();
}

void TovMouseButton::onUp(platform::events::Event&) { onUp(); }

// Also called without an event by TovMouse::onMouseLeave, for the right and middle buttons.
void TovMouseButton::onUp() {
    if (mouseEnabled()) release();
}

void TovMouseButton::destroy() { justPressedPosition = util::TovDestroyUtil::put(justPressedPosition); }

std::shared_ptr<TovMouseButton> TovMouseButton::getByID(int32_t id) {
    const auto& mouse = TovG::mouse;
    if (!mouse) return nullptr;
    switch (id) {
        case LEFT: return mouse->_leftButton;
        case MIDDLE: return mouse->_middleButton;
        case RIGHT: return mouse->_rightButton;
        default: return nullptr;
    }
}

}  // namespace tovrina::input::mouse
