/*
 * Tracks the mouse in three strands that meet in update. Stage events change the buttons and the
 * wheel as they arrive; update then reads the pointer from the game, moves the cursor container
 * and ages the buttons and wheel. The cursor methods switch between the platform cursor and the
 * container's image, steered by the shared flags visible and useSystemCursor. Replay bypasses the
 * events: playback writes the left button, wheel and position directly. The stage listeners hold
 * raw pointers to the mouse and its buttons, so they must be removed before those objects go away.
 */
#include "tovrina/input/mouse/TovMouse.h"

#include <utility>

#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/input/mouse/TovMouseButton.h"
#include "tovrina/input/mouse/_TovMouse/GraphicCursor.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/replay/MouseRecord.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovSignalListener.h"

namespace tovrina::input::mouse {

using platform::display::Bitmap;
using platform::events::Event;
using platform::events::MouseEvent;
using platform::ui::Mouse;

namespace {
// Adding and removing both build the listener here, so the same object and method are named each
// time.
util::TovListener<> gameStartListener(TovMouse* mouse) {
    return util::TovListener<>::bind(mouse, &TovMouse::onGameStart);
}

// A missing button reads as not pressed, which keeps the getters usable when a button pointer is
// null.
bool isDown(const std::shared_ptr<TovMouseButton>& b) { return b && b->get_pressed(); }
bool isJustPressed(const std::shared_ptr<TovMouseButton>& b) { return b && b->get_justPressed(); }
bool isJustReleased(const std::shared_ptr<TovMouseButton>& b) { return b && b->get_justReleased(); }

std::shared_ptr<Bitmap> builtInCursor() {
    return std::make_shared<Bitmap>(std::make_shared<_TovMouse::GraphicCursor>(0, 0));
}
}  // namespace

TovMouse::TovMouse(std::shared_ptr<platform::display::Sprite> container) : cursorContainer(std::move(container)) {
    if (cursorContainer) {
        // The cursor never catches pointer events.
        cursorContainer->set_mouseChildren(false);
        cursorContainer->set_mouseEnabled(false);
    }
    // The buttons must exist before eachStageListener(true), which takes their raw addresses.
    _leftButton = std::make_shared<TovMouseButton>(TovMouseButton::LEFT);
    _stage = TovG::get_stage();
    _middleButton = std::make_shared<TovMouseButton>(TovMouseButton::MIDDLE);
    _rightButton = std::make_shared<TovMouseButton>(TovMouseButton::RIGHT);
    eachStageListener(true);
    if (TovG::signals) TovG::signals->gameStarted.add(gameStartListener(this));
    Mouse::hide();
}

TovMouse::~TovMouse() {
    // A mouse dropped without destroy leaves no listener behind that would call into freed memory.
    eachStageListener(false);
    if (TovG::signals) TovG::signals->gameStarted.remove(gameStartListener(this));
}

// The eight stage listeners, added or removed in this order.
void TovMouse::eachStageListener(bool add) {
    // Repeated calls do nothing. This matters after destroy: the destructor asks for removal
    // again, and returning here keeps it from building listeners out of buttons already given up.
    if (add == listening_ || !_stage) return;
    // Only while the stage they were added to is still the platform's: a stage that is gone took them along.
    if (!add && TovG::get_stage() != _stage) {
        listening_ = false;
        return;
    }
    using platform::events::listener;
    using Handler = void (TovMouseButton::*)(Event&);
    // onUp is overloaded, and the typed pointer selects the version that takes an event.
    Handler up = &TovMouseButton::onUp;
    // Removal rebuilds this same table, so a listener added here is also taken off here.
    const std::pair<const char*, platform::events::EventDispatcher::Listener> listeners[] = {
        {MouseEvent::MOUSE_DOWN, listener(_leftButton.get(), &TovMouseButton::onDown)},
        {MouseEvent::MOUSE_UP, listener(_leftButton.get(), up)},
        {MouseEvent::MIDDLE_MOUSE_DOWN, listener(_middleButton.get(), &TovMouseButton::onDown)},
        {MouseEvent::MIDDLE_MOUSE_UP, listener(_middleButton.get(), up)},
        {MouseEvent::RIGHT_MOUSE_DOWN, listener(_rightButton.get(), &TovMouseButton::onDown)},
        {MouseEvent::RIGHT_MOUSE_UP, listener(_rightButton.get(), up)},
        {Event::MOUSE_LEAVE, listener(this, &TovMouse::onMouseLeave)},
        {MouseEvent::MOUSE_WHEEL, listener(this, &TovMouse::onMouseWheel)},
    };
    for (const auto& [type, l] : listeners) {
        if (add) _stage->addEventListener(type, l);
        else _stage->removeEventListener(type, l);
    }
    listening_ = add;
}

bool TovMouse::get_pressed() const { return isDown(_leftButton); }
bool TovMouse::get_justPressed() const { return isJustPressed(_leftButton); }
bool TovMouse::get_justReleased() const { return isJustReleased(_leftButton); }
bool TovMouse::get_pressedRight() const { return isDown(_rightButton); }
bool TovMouse::get_justPressedRight() const { return isJustPressed(_rightButton); }
bool TovMouse::get_justReleasedRight() const { return isJustReleased(_rightButton); }
bool TovMouse::get_pressedMiddle() const { return isDown(_middleButton); }
bool TovMouse::get_justPressedMiddle() const { return isJustPressed(_middleButton); }
bool TovMouse::get_justReleasedMiddle() const { return isJustReleased(_middleButton); }

void TovMouse::update() {
    if (TovG::game) {
        double mouseX = TovG::game->get_mouseX();
        double mouseY = TovG::game->get_mouseY();
        const auto& scale = TovG::scaleMode->scale;
        // Dividing by the scale turns game-object pixels into unscaled ones: mouseX 300 at scale 2
        // gives 150. The cursor container below takes the undivided 300.
        _globalScreenX = runtime::toInt32(mouseX / scale->get_x());
        _globalScreenY = runtime::toInt32(mouseY / scale->get_y());
        updatePositions();
        if (visible && cursorContainer) {
            cursorContainer->set_x(mouseX);
            cursorContainer->set_y(mouseY);
        }
    }
    // Buttons are updated after the position because their update reads the mouse's screen
    // position for presses and swipes.
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton})
        if (*button) (*button)->update();
    // A wheel delta is seen during exactly one step.
    if (!_wheelUsed) wheel = 0;
    // The flag lets a delta survive the first update after its event. A delta of 3 is still 3
    // after that update, and the next one, finding the flag false, sets it to 0.
    _wheelUsed = false;
}

// Several events between two updates don't add up: the last delta replaces the earlier ones.
void TovMouse::onMouseWheel(MouseEvent& event) {
    if (!enabled) return;
    _wheelUsed = true;
    wheel = event.delta;
}

// The release goes through the button's own enabled check, so a disabled mouse keeps its button
// states here.
void TovMouse::onMouseLeave(Event&) {
    // The right and middle buttons let go when the pointer leaves the window; the left one is kept.
    if (_rightButton) _rightButton->onUp();
    if (_middleButton) _middleButton->onUp();
}

void TovMouse::reset() {
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton})
        if (*button) (*button)->reset();
}

void TovMouse::showContainer(bool shown) {
    if (cursorContainer) cursorContainer->set_visible(shown);
}

// With the system cursor in use the container is left as it is. Otherwise the built-in image is
// loaded on first need, so a cursor loaded earlier is kept.
void TovMouse::showCursor() {
    if (useSystemCursor) {
        Mouse::show();
        return;
    }
    if (!_cursor) load();
    showContainer(true);
    Mouse::hide();
}

void TovMouse::hideCursor() {
    showContainer(false);
    Mouse::hide();
}

void TovMouse::showSystemCursor() {
    showContainer(false);
    Mouse::show();
}

// The container returns only if the mouse is meant to be visible, so switching cursor kind doesn't
// reveal a hidden one.
void TovMouse::hideSystemCursor() {
    Mouse::hide();
    if (visible) showContainer(true);
}

bool TovMouse::set_visible(bool value) {
    if (value) showCursor();
    else hideCursor();
    visible = value;
    return value;
}

bool TovMouse::set_useSystemCursor(bool value) {
    if (value) showSystemCursor();
    else hideSystemCursor();
    useSystemCursor = value;
    return value;
}

// Saves the visibility before clearing it, so that onFocus can bring it back. The final show
// overrides the hide inside the branch.
void TovMouse::onFocusLost() {
    _visibleWhenFocusLost = visible;
    if (visible) {
        showContainer(false);
        Mouse::hide();
        visible = false;
    }
    // While the window has no focus the platform cursor is shown.
    Mouse::show();
}

void TovMouse::onFocus() {
    // Button states from before the focus loss are dropped first.
    reset();
    // This comes before set_visible because showCursor reads useSystemCursor, and because the last
    // call decides what is seen: if the mouse was hidden before, hideCursor also hides a system
    // cursor shown here.
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void TovMouse::onGameStart() { set_visible(visible); }

// The old image leaves the container first, so at most one cursor loaded here is in it. An empty
// factory or null image data falls through to the built-in arrow, whereas a string is always
// treated as an asset id, even an empty one.
void TovMouse::load(const CursorGraphic& graphic, double scale, double xOffset, double yOffset) {
    if (_cursor) util::TovDestroyUtil::removeChild(cursorContainer, _cursor);
    if (auto* factory = std::get_if<BitmapFactory>(&graphic); factory && *factory) {
        _cursor = (*factory)();
        if (!_cursor) _cursor = std::make_shared<Bitmap>();  // a class that made no bitmap: no image
    } else if (auto* data = std::get_if<std::shared_ptr<platform::display::BitmapData>>(&graphic); data && *data) {
        _cursor = std::make_shared<Bitmap>(*data);
    } else if (auto* id = std::get_if<std::string>(&graphic)) {
        _cursor = platform::assets::Assets::exists(*id)
                      ? std::make_shared<Bitmap>(platform::assets::Assets::getBitmapData(*id, false))
                      : std::make_shared<Bitmap>();
    } else {
        _cursor = builtInCursor();
    }
    // The offset is in the container's units and isn't multiplied by the scale: an xOffset of -8
    // at scale 2 places the image at -8, not -16.
    _cursor->set_x(xOffset);
    _cursor->set_y(yOffset);
    _cursor->set_scaleX(scale);
    _cursor->set_scaleY(scale);
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void TovMouse::unload() {
    if (!_cursor) return;
    // Calling load with its defaults removes the old image itself. When the container is hidden,
    // the null _cursor makes the next showCursor load the arrow.
    if (cursorContainer && cursorContainer->get_visible()) {
        load();
        return;
    }
    util::TovDestroyUtil::removeChild(cursorContainer, _cursor);
    _cursor = nullptr;
}

std::shared_ptr<system::replay::MouseRecord> TovMouse::record() {
    int32_t button = _leftButton ? _leftButton->current : TovInputStatus::RELEASED;
    bool up = button == TovInputStatus::RELEASED || button == TovInputStatus::JUST_RELEASED;
    // A held left button gives a record on every call, even with the mouse still. A wheel going
    // from 3 back to 0 also counts as a change, so the 0 is recorded too.
    if (_globalScreenX == _lastX && _globalScreenY == _lastY && up && wheel == _lastWheel) return nullptr;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastWheel = wheel;
    return std::make_shared<system::replay::MouseRecord>(_lastX, _lastY, button, _lastWheel);
}

void TovMouse::playback(const system::replay::MouseRecord& r) {
    // The state is set directly rather than by press or release, so the enabled flag has no effect
    // on playback.
    if (_leftButton) _leftButton->current = r.button;
    wheel = r.wheel;
    _globalScreenX = r.x;
    _globalScreenY = r.y;
    // Must follow the two assignments above, since it works from the global position.
    updatePositions();
}

void TovMouse::destroy() {
    // Has to run while the buttons still exist, because the listeners are identified by their
    // addresses.
    eachStageListener(false);
    cursorContainer = nullptr;
    _cursor = nullptr;
    _leftButton = util::TovDestroyUtil::destroy(_leftButton);
    _middleButton = util::TovDestroyUtil::destroy(_middleButton);
    _rightButton = util::TovDestroyUtil::destroy(_rightButton);
    _cursorBitmapData = util::TovDestroyUtil::dispose(_cursorBitmapData);
    if (TovG::signals) TovG::signals->gameStarted.remove(gameStartListener(this));
}

}  // namespace tovrina::input::mouse
