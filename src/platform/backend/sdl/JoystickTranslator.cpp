/*
 * Keeps a table of open devices by SDL instance id and uses it to turn SDL input into stage
 * events. A device must go through added() before translate() yields anything for it, and
 * removed() ends it. The table holds the last value of each axis, because an axis event carries
 * the whole axis list, and the buttons that are down, so that removal can release them.
 */
#include "platform/backend/sdl/JoystickTranslator.h"

#include <algorithm>

namespace platform::backend::sdl {

using events::JoystickEvent;

namespace {

// The negative range is one step longer: -32768 / 32767 is just below -1, so the clamp brings it
// to exactly -1.
double stick(int16_t raw) { return std::clamp(raw / 32767.0, -1.0, 1.0); }
// Triggers read -1 at rest and +1 fully pressed.
double trigger(int16_t raw) { return std::clamp(raw / 32767.0, 0.0, 1.0) * 2 - 1; }

// The result is the delivered button id; -1 marks a button without one, and translate() drops it.
int controllerButton(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        default: return -1;
    }
}

// The ids index the six-entry axis list that added() gives a controller, so they must stay within
// 0 to 5, with the triggers at 2 and 5.
int controllerAxis(uint8_t a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return 0;
        case SDL_CONTROLLER_AXIS_LEFTY: return 1;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 2;
        case SDL_CONTROLLER_AXIS_RIGHTX: return 3;
        case SDL_CONTROLLER_AXIS_RIGHTY: return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
        default: return -1;
    }
}

}  // namespace

int JoystickTranslator::deviceOf(int32_t instanceId) const {
    auto it = devices_.find(instanceId);
    return it == devices_.end() ? -1 : it->second.number;
}

// An id that is already known starts afresh: its old entry goes first, so its number can be taken
// again. With numbers 0 and 2 in use, the new device gets 1.
JoystickEvent JoystickTranslator::added(int32_t instanceId, bool isController, int axes) {
    devices_.erase(instanceId);
    std::set<int> used;
    for (auto& [id, d] : devices_) used.insert(d.number);
    int number = 0;
    while (used.count(number)) ++number;
    Device d;
    d.number = number;
    d.controller = isController;
    // Entries 2 and 5 are the triggers, which rest at -1; starting them at 0 would report them
    // half pressed until they first move.
    if (isController) d.axes = {0, 0, -1, 0, 0, -1};
    else d.axes.assign(static_cast<size_t>(std::clamp(axes, 0, static_cast<int>(JoystickEvent::MAX_AXES))), 0.0);
    devices_[instanceId] = d;
    JoystickEvent e(JoystickEvent::DEVICE_ADDED);
    e.device = number;
    e.x = isController ? MODEL_XINPUT : MODEL_UNKNOWN;
    return e;
}

std::vector<JoystickEvent> JoystickTranslator::removed(int32_t instanceId) {
    std::vector<JoystickEvent> out;
    auto it = devices_.find(instanceId);
    if (it == devices_.end()) return out;
    // An unplugged pad releases what it held, so no button stays down in the game.
    Device& d = it->second;
    // A copy is walked because button() erases from d.held, which would invalidate the loop's
    // iterator.
    auto held = d.held;
    for (int32_t id : held) out.push_back(button(d, false, id));
    JoystickEvent e(JoystickEvent::DEVICE_REMOVED);
    e.device = d.number;
    out.push_back(e);
    // Erased last, since d refers into this entry and its number is still needed for the events
    // above.
    devices_.erase(it);
    return out;
}

// Keeps the held set in step with what is delivered, so button events have to be made here for
// removed() to release the right ones.
JoystickEvent JoystickTranslator::button(Device& d, bool down, int32_t id) {
    if (down) d.held.insert(id);
    else d.held.erase(id);
    JoystickEvent j(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP);
    j.device = d.number;
    j.id = id;
    return j;
}

std::optional<JoystickEvent> JoystickTranslator::translate(const SDL_Event& e) {
    // SDL reports a game controller's input both as controller and as joystick events. Matching
    // the kind of event to the kind of device lets one of the two through, so a press is not
    // delivered twice.
    auto device = [this](int32_t which, bool controllerEvent) -> Device* {
        auto it = devices_.find(which);
        if (it == devices_.end() || it->second.controller != controllerEvent) return nullptr;
        return &it->second;
    };
    switch (e.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Device* d = device(e.cbutton.which, true);
            int id = controllerButton(e.cbutton.button);
            if (!d || id < 0) return std::nullopt;
            return button(*d, e.type == SDL_CONTROLLERBUTTONDOWN, id);
        }
        case SDL_CONTROLLERAXISMOTION: {
            Device* d = device(e.caxis.which, true);
            int id = controllerAxis(e.caxis.axis);
            if (!d || id < 0) return std::nullopt;
            d->axes[id] = (id == 2 || id == 5) ? trigger(e.caxis.value) : stick(e.caxis.value);
            JoystickEvent j(JoystickEvent::AXIS_MOVE);
            j.device = d->number;
            j.id = id;
            j.axis = d->axes;
            return j;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            Device* d = device(e.jbutton.which, false);
            if (!d) return std::nullopt;
            // Clear of the XInput mirror and stick-direction numbers 15-28.
            int32_t id = e.jbutton.button >= 15 ? e.jbutton.button + 100 : e.jbutton.button;
            return button(*d, e.type == SDL_JOYBUTTONDOWN, id);
        }
        case SDL_JOYAXISMOTION: {
            Device* d = device(e.jaxis.which, false);
            // An axis beyond the list made in added() is dropped; the list may be shorter than the
            // device's own axes.
            if (!d || e.jaxis.axis >= d->axes.size()) return std::nullopt;
            d->axes[e.jaxis.axis] = stick(e.jaxis.value);
            JoystickEvent j(JoystickEvent::AXIS_MOVE);
            j.device = d->number;
            j.id = e.jaxis.axis;
            j.axis = d->axes;
            return j;
        }
        case SDL_JOYHATMOTION: {
            Device* d = device(e.jhat.which, false);
            if (!d) return std::nullopt;
            JoystickEvent j(JoystickEvent::HAT_MOVE);
            j.device = d->number;
            j.id = e.jhat.hat;
            // The hat value is a set of bits, so the two directions are read apart: left and up
            // together give x = -1 and y = -1, and a centred hat gives 0 and 0.
            j.x = (e.jhat.value & SDL_HAT_LEFT) ? -1 : (e.jhat.value & SDL_HAT_RIGHT) ? 1 : 0;
            j.y = (e.jhat.value & SDL_HAT_UP) ? -1 : (e.jhat.value & SDL_HAT_DOWN) ? 1 : 0;
            return j;
        }
        case SDL_JOYBALLMOTION: {
            Device* d = device(e.jball.which, false);
            if (!d) return std::nullopt;
            JoystickEvent j(JoystickEvent::BALL_MOVE);
            j.device = d->number;
            j.id = e.jball.ball;
            j.x = e.jball.xrel;
            j.y = e.jball.yrel;
            return j;
        }
        default: return std::nullopt;
    }
}

}  // namespace platform::backend::sdl
