#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/events/JoystickEvent.h"

namespace platform::backend::sdl {

// Turns SDL joystick and game-controller events into the stage's JoystickEvents. The backend opens
// the devices and reports them with added()/removed(); everything else is a pure translation of
// SDL_Event structs. Devices get the lowest free number (not SDL's growing instance ids); events of
// unknown devices are dropped, so "deviceAdded" always comes first.
class JoystickTranslator {
public:
    static constexpr int MODEL_XINPUT = 0;
    static constexpr int MODEL_UNKNOWN = 1;

    // A device opened under an SDL instance id: a game controller (always its 6 axes), or a raw
    // joystick with `axes` axes (the first JoystickEvent::MAX_AXES are delivered). Gives the
    // "deviceAdded" event.
    events::JoystickEvent added(int32_t instanceId, bool isController, int axes = 0);
    // A "buttonUp" for each button the device still holds (in rising id), then "deviceRemoved"; nothing
    // for an unknown device. Its number becomes free.
    std::vector<events::JoystickEvent> removed(int32_t instanceId);
    // Buttons, axes, hats and balls; nothing for other events, unknown devices, the joystick events
    // of a game controller (it is read through the controller events) and unmapped buttons.
    std::optional<events::JoystickEvent> translate(const SDL_Event& e);

    // Whether every device number is taken (JoystickEvent::MAX_DEVICES devices): further devices are
    // not opened.
    bool full() const { return devices_.size() >= static_cast<size_t>(events::JoystickEvent::MAX_DEVICES); }

    // The device number of an instance id, or -1.
    int deviceOf(int32_t instanceId) const;

private:
    struct Device {
        int number = 0;
        bool controller = false;
        std::vector<double> axes;
        std::set<int32_t> held;  // delivered button ids that are down
    };
    static events::JoystickEvent button(Device& d, bool down, int32_t id);
    std::map<int32_t, Device> devices_;
};

}  // namespace platform::backend::sdl
