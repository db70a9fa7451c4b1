/*
 * Keeps the set of gamepads in step with the stage's joystick events and answers queries across
 * them. The constructor registers a listener for each row of the table below; button, axis, ball,
 * hat and added events go through createByID, so whichever arrives first makes the gamepad, while
 * the removed event goes to removeByID. Two vectors share each gamepad: _gamepads by device
 * number, which update and the queries walk, and _activeGamepads by slot, which getByID reads.
 * After destroy, createByID returns null and the handlers built on it do nothing until the
 * destructor takes the listeners off the stage.
 */
#include "tovrina/input/gamepad/TovGamepadManager.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::input::gamepad {

using platform::events::JoystickEvent;

namespace {
using Handler = void (TovGamepadManager::*)(JoystickEvent&);
// The constructor and removeStageListeners both loop over the table of these rows, so an event
// added there is also unregistered.
struct Subscription {
    const char* type;
    Handler handler;
};
// The stage events the manager follows, in the order it registers them.
constexpr Subscription SUBSCRIPTIONS[] = {
    {JoystickEvent::AXIS_MOVE, &TovGamepadManager::handleAxisMove},
    {JoystickEvent::BALL_MOVE, &TovGamepadManager::handleBallMove},
    {JoystickEvent::BUTTON_DOWN, &TovGamepadManager::handleButtonDownEvent},
    {JoystickEvent::BUTTON_UP, &TovGamepadManager::handleButtonUpEvent},
    {JoystickEvent::HAT_MOVE, &TovGamepadManager::handleHatMove},
    {JoystickEvent::DEVICE_REMOVED, &TovGamepadManager::handleDeviceRemoved},
    {JoystickEvent::DEVICE_ADDED, &TovGamepadManager::handleDeviceAdded},
};

// The platform's model codes of "deviceAdded"; any other code is an unknown model.
struct ModelCode {
    int32_t code;
    TovGamepadModel model;
};
// The codes differ from the enum's own numbers, so a cast can't replace the table: code 0 means
// XINPUT, whose enum value is 4.
constexpr ModelCode MODEL_CODES[] = {
    {0, TovGamepadModel::XINPUT},     {2, TovGamepadModel::PS4},
    {3, TovGamepadModel::OUYA},       {4, TovGamepadModel::MAYFLASH_WII_REMOTE},
    {5, TovGamepadModel::WII_REMOTE},
};
}  // namespace

TovGamepadManager::TovGamepadManager() {
    // Without a stage nothing is registered and listening_ stays false, so the destructor has
    // nothing to undo.
    if (auto* stage = TovG::get_stage()) {
        for (const auto& s : SUBSCRIPTIONS)
            stage->addEventListener(s.type, platform::events::listener(this, s.handler));
        listening_ = true;
    }
}

TovGamepadManager::~TovGamepadManager() { removeStageListeners(); }

// The listeners are bound to this object: they leave the stage with it, never later.
void TovGamepadManager::removeStageListeners() {
    if (!listening_) return;
    listening_ = false;
    if (auto* stage = TovG::get_stage())
        for (const auto& s : SUBSCRIPTIONS)
            stage->removeEventListener(s.type, platform::events::listener(this, s.handler));
}

void TovGamepadManager::update() {
    // The index loop reads the size again on each pass and holds its own pointer to the gamepad,
    // so a list that changes during the call leaves neither a stale iterator nor a freed object.
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (auto g = _gamepads[i]) g->update();
}

void TovGamepadManager::reset() {
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (auto g = _gamepads[i]) g->reset();
}

void TovGamepadManager::onFocusLost() { reset(); }

void TovGamepadManager::destroy() {
    util::TovDestroyUtil::destroyArray(_gamepads);
    firstActive = nullptr;
    lastActive = nullptr;
    // The listeners are still registered at this point; this flag is what stops a late event from
    // making a new gamepad.
    destroyed_ = true;
}

std::shared_ptr<TovGamepad> TovGamepadManager::getByID(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= _activeGamepads.size()) return nullptr;
    return _activeGamepads[static_cast<size_t>(slot)];
}

std::shared_ptr<TovGamepad> TovGamepadManager::createByID(int32_t device, std::optional<TovGamepadModel> model) {
    if (device < 0 || destroyed_) return nullptr;
    auto index = static_cast<size_t>(device);
    std::shared_ptr<TovGamepad> g = index < _gamepads.size() ? _gamepads[index] : nullptr;
    if (!g) {
        g = std::make_shared<TovGamepad>(device, this, model);
        // Device 3 arriving first grows the list to four entries, with 0 to 2 null; this is why
        // every walk over _gamepads tests for null.
        if (index >= _gamepads.size()) _gamepads.resize(index + 1);
        _gamepads[index] = g;
        bool placed = false;
        // Slots follow arrival, not device number: device 3 then device 0 take slots 0 and 1. If
        // device 3 leaves, slot 0 is reused by the next new gamepad while device 0 keeps slot 1.
        for (auto& slot : _activeGamepads) {
            if (!slot) {
                slot = g;
                placed = true;
                break;
            }
        }
        if (!placed) _activeGamepads.push_back(g);
    }
    // Runs for existing gamepads too, so each event that passes through here updates lastActive.
    lastActive = g;
    if (!firstActive) firstActive = g;
    return g;
}

void TovGamepadManager::removeByID(int32_t device) {
    if (device < 0 || static_cast<size_t>(device) >= _gamepads.size()) return;
    auto g = _gamepads[static_cast<size_t>(device)];
    // Needed before the slot search below, where a null g would match an empty slot.
    if (!g) return;
    g->destroy();
    _gamepads[static_cast<size_t>(device)] = nullptr;
    for (auto& slot : _activeGamepads) {
        if (slot == g) {
            // The slot is emptied rather than erased, as erasing would renumber the gamepads after
            // it.
            slot = nullptr;
            break;
        }
    }
    if (lastActive == g) lastActive = nullptr;
    if (firstActive == g) firstActive = nullptr;
}

// Counts every gamepad present, with or without input, unlike the getActive methods, which also
// require anyInput.
int32_t TovGamepadManager::get_numActiveGamepads() const {
    int32_t n = 0;
    for (auto& g : _gamepads)
        if (g) ++n;
    return n;
}

std::vector<int32_t>& TovGamepadManager::getActiveGamepadIDs(std::vector<int32_t>& ids) const {
    for (auto& g : _gamepads)
        if (g && g->anyInput()) ids.push_back(g->id);
    return ids;
}

std::vector<int32_t> TovGamepadManager::getActiveGamepadIDs() const {
    std::vector<int32_t> ids;
    getActiveGamepadIDs(ids);
    return ids;
}

std::vector<std::shared_ptr<TovGamepad>>& TovGamepadManager::getActiveGamepads(
    std::vector<std::shared_ptr<TovGamepad>>& list) const {
    for (auto& g : _gamepads)
        if (g && g->anyInput()) list.push_back(g);
    return list;
}

std::vector<std::shared_ptr<TovGamepad>> TovGamepadManager::getActiveGamepads() const {
    std::vector<std::shared_ptr<TovGamepad>> list;
    getActiveGamepads(list);
    return list;
}

std::shared_ptr<TovGamepad> TovGamepadManager::getFirstActiveGamepad() const {
    for (auto& g : _gamepads)
        if (g && g->anyInput()) return g;
    return nullptr;
}

// Gives a device number, or -1 when no gamepad has input; getByID expects a slot, so the result
// can't be passed to it.
int32_t TovGamepadManager::getFirstActiveGamepadID() const {
    auto g = getFirstActiveGamepad();
    return g ? g->id : -1;
}

// Stops at the first gamepad that passes, so the whole condition has to hold on a single gamepad.
template <class F>
bool TovGamepadManager::anyGamepad(F test) const {
    for (auto& g : _gamepads)
        if (g && test(*g)) return true;
    return false;
}

bool TovGamepadManager::anyButton(int32_t status) const {
    return anyGamepad([status](const TovGamepad& g) { return g.anyButton(status); });
}
bool TovGamepadManager::anyInput() const {
    return anyGamepad([](const TovGamepad& g) { return g.anyInput(); });
}
bool TovGamepadManager::anyHasState(int32_t id, int32_t status) const {
    return anyGamepad([id, status](const TovGamepad& g) { return g.checkStatus(id, status); });
}
bool TovGamepadManager::anyPressed(int32_t id) const { return anyHasState(id, TovInputStatus::PRESSED); }
bool TovGamepadManager::anyJustPressed(int32_t id) const { return anyHasState(id, TovInputStatus::JUST_PRESSED); }
bool TovGamepadManager::anyJustReleased(int32_t id) const { return anyHasState(id, TovInputStatus::JUST_RELEASED); }

// The lowest device number with a non-zero value wins, even if another gamepad's stick is pushed
// further.
double TovGamepadManager::anyMovedXAxis(const TovGamepadAnalogStick* stick) const {
    for (auto& g : _gamepads)
        if (g)
            if (double v = g->getXAxisRaw(stick); v != 0) return v;
    return 0;
}

double TovGamepadManager::anyMovedYAxis(const TovGamepadAnalogStick* stick) const {
    for (auto& g : _gamepads)
        if (g)
            if (double v = g->getYAxisRaw(stick); v != 0) return v;
    return 0;
}

void TovGamepadManager::handleButtonDownEvent(JoystickEvent& event) { handleButtonDown(event.device, event.id); }
void TovGamepadManager::handleButtonUpEvent(JoystickEvent& event) { handleButtonUp(event.device, event.id); }

void TovGamepadManager::handleButtonDown(int32_t device, int32_t rawID) {
    if (auto g = createByID(device))
        if (auto button = g->getButton(rawID)) button->press();
}

void TovGamepadManager::handleButtonUp(int32_t device, int32_t rawID) {
    if (auto g = createByID(device))
        if (auto button = g->getButton(rawID)) button->release();
}

void TovGamepadManager::handleAxisMove(JoystickEvent& event) {
    auto g = createByID(event.device);
    if (!g) return;
    // Works on a copy, so the rescaling below leaves the event's own values as they were.
    std::vector<double> values = event.axis;
    const std::vector<double>& old = g->axis;
    for (size_t i = 0; i < values.size(); ++i) {
        auto index = static_cast<int32_t>(i);
        bool stick = g->isAxisForAnalogStick(index);
        bool motion = g->mapping->isAxisForMotion(index);
        // A stick axis keeps its value and is reported with the previous one, or 0 for an axis not
        // seen before. Other axes, motion aside, go from the range -1..1 to 0..1: -1 becomes 0,
        // and 0 becomes 0.5.
        if (stick) g->handleAxisMove(index, values[i], i < old.size() ? old[i] : 0.0);
        else if (!motion) values[i] = (values[i] + 1) * 0.5;  // triggers and other plain axes are kept from 0 to 1
    }
    // Must follow the loop, because old refers to this same vector and would otherwise show the
    // new values.
    g->axis = std::move(values);
    g->axisActive = true;
}

void TovGamepadManager::copyToPointWithDeadzone(const TovGamepad& gamepad, math::TovPoint& point,
                                                const JoystickEvent& event) {
    double deadZone = gamepad.get_deadZone();
    // Each axis is judged alone and isn't rescaled: with a dead zone of 0.15, 0.1 becomes 0 while
    // 0.15 itself is kept.
    point.set_x(std::abs(event.x) < deadZone ? 0 : event.x);
    point.set_y(std::abs(event.y) < deadZone ? 0 : event.y);
}

void TovGamepadManager::handleBallMove(JoystickEvent& event) {
    auto g = createByID(event.device);
    if (g && g->ball) copyToPointWithDeadzone(*g, *g->ball, event);
}

void TovGamepadManager::handleHatMove(JoystickEvent& event) {
    auto g = createByID(event.device);
    if (!g || !g->hat) return;
    // Read before the copy below overwrites the hat, since the direction buttons are worked out
    // from the change.
    double oldX = g->hat->get_x();
    double oldY = g->hat->get_y();
    copyToPointWithDeadzone(*g, *g->hat, event);
    checkDpadAxisChange(event.device, oldX, g->hat->get_x(), TovGamepadInputID::DPAD_LEFT,
                        TovGamepadInputID::DPAD_RIGHT);
    checkDpadAxisChange(event.device, oldY, g->hat->get_y(), TovGamepadInputID::DPAD_UP, TovGamepadInputID::DPAD_DOWN);
}

void TovGamepadManager::checkDpadAxisChange(int32_t device, double oldValue, double newValue, int32_t negative,
                                            int32_t positive) {
    if (oldValue == newValue) return;
    auto g = createByID(device);
    if (!g) return;
    int32_t neg = g->mapping->getRawID(negative);
    int32_t pos = g->mapping->getRawID(positive);
    // Only exactly -1 and 1 count as a direction. Going from -1 to 1 releases the negative button
    // and then presses the positive one; going from 1 to 0 only releases the positive one.
    if (oldValue == -1) {
        if (auto b = g->getButton(neg)) b->release();
    } else if (oldValue == 1) {
        if (auto b = g->getButton(pos)) b->release();
    }
    if (newValue == -1) {
        if (auto b = g->getButton(neg)) b->press();
    } else if (newValue == 1) {
        if (auto b = g->getButton(pos)) b->press();
    }
}

// 2.2 rounds to 2 and gives PS4; 1 has no row and gives UNKNOWN.
TovGamepadModel TovGamepadManager::getModelFromJoystick(double value) {
    int32_t code = runtime::roundInt(value);
    for (const auto& m : MODEL_CODES)
        if (m.code == code) return m.model;
    return TovGamepadModel::UNKNOWN;
}

void TovGamepadManager::handleDeviceAdded(JoystickEvent& event) {
    // The added event carries its model code in x. If another event already made the gamepad, it
    // was made without a model, and this one comes too late to set it.
    createByID(event.device, getModelFromJoystick(event.x));
}

void TovGamepadManager::handleDeviceRemoved(JoystickEvent& event) { removeByID(event.device); }

}  // namespace tovrina::input::gamepad
