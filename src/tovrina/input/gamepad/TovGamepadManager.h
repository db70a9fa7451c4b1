#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tovrina/input/ITovInputManager.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"
#include "tovrina/input/gamepad/TovGamepadModel.h"

namespace platform::events {
class JoystickEvent;
}
namespace tovrina::math {
class TovPoint;
}

namespace tovrina::input::gamepad {

class TovGamepad;

// The engine's gamepad manager (TovG::gamepads). The stage's joystick events make one TovGamepad per
// device number on the device's first event and destroy it on "deviceRemoved". Each gamepad also takes
// the first free slot, so that getByID numbers the controllers from 0 whatever their device numbers.
class TovGamepadManager : public ITovInputManager {
public:
    std::shared_ptr<TovGamepad> firstActive;  // the first gamepad to get an event since this was empty
    std::shared_ptr<TovGamepad> lastActive;   // the gamepad of the latest event
    // When set, the dead zone of every gamepad.
    std::optional<double> globalDeadZone;
    // Gamepads by device number; gaps are null.
    std::vector<std::shared_ptr<TovGamepad>> _gamepads;
    // Slots: each gamepad where it was put when created; freed slots hold null. Never shrinks.
    std::vector<std::shared_ptr<TovGamepad>> _activeGamepads;

    // Registers the joystick listeners on the stage.
    TovGamepadManager();
    ~TovGamepadManager() override;
    TovGamepadManager(const TovGamepadManager&) = delete;
    TovGamepadManager& operator=(const TovGamepadManager&) = delete;

    void update() override;
    void reset() override;
    void onFocusLost() override;
    void onFocus() override {}
    // Destroys every gamepad; joystick events that still arrive are ignored.
    void destroy() override;

    // The gamepad in a slot (not a device number), or null.
    std::shared_ptr<TovGamepad> getByID(int32_t slot) const;
    // The gamepad of a device number, made when missing (a model given for an existing gamepad is
    // ignored). Null for a negative device number and after destroy.
    std::shared_ptr<TovGamepad> createByID(int32_t device, std::optional<TovGamepadModel> model = std::nullopt);
    void removeByID(int32_t device);
    int32_t get_numActiveGamepads() const;
    // Appends the device numbers (or the gamepads) that have some input, in rising device number, to
    // the list given and returns that list; without a list, to a new one.
    std::vector<int32_t>& getActiveGamepadIDs(std::vector<int32_t>& ids) const;
    std::vector<int32_t> getActiveGamepadIDs() const;
    std::vector<std::shared_ptr<TovGamepad>>& getActiveGamepads(std::vector<std::shared_ptr<TovGamepad>>& list) const;
    std::vector<std::shared_ptr<TovGamepad>> getActiveGamepads() const;
    std::shared_ptr<TovGamepad> getFirstActiveGamepad() const;
    int32_t getFirstActiveGamepadID() const;

    bool anyButton(int32_t status = TovInputStatus::PRESSED) const;
    bool anyInput() const;
    bool anyHasState(int32_t id, int32_t status) const;
    bool anyPressed(int32_t id) const;
    bool anyJustPressed(int32_t id) const;
    bool anyJustReleased(int32_t id) const;
    // The first non-zero value of the stick's axis among the gamepads, else 0.
    double anyMovedXAxis(const TovGamepadAnalogStick* stick) const;
    double anyMovedYAxis(const TovGamepadAnalogStick* stick) const;

    void handleButtonDownEvent(platform::events::JoystickEvent& event);
    void handleButtonUpEvent(platform::events::JoystickEvent& event);
    void handleButtonDown(int32_t device, int32_t rawID);
    void handleButtonUp(int32_t device, int32_t rawID);
    void handleAxisMove(platform::events::JoystickEvent& event);
    void handleBallMove(platform::events::JoystickEvent& event);
    void handleHatMove(platform::events::JoystickEvent& event);
    void handleDeviceAdded(platform::events::JoystickEvent& event);
    void handleDeviceRemoved(platform::events::JoystickEvent& event);
    // The point takes the event's x and y, each 0 when inside the gamepad's dead zone.
    static void copyToPointWithDeadzone(const TovGamepad& gamepad, math::TovPoint& point,
                                        const platform::events::JoystickEvent& event);
    // One hat axis moved: releases the button of the old direction, presses that of the new one.
    void checkDpadAxisChange(int32_t device, double oldValue, double newValue, int32_t negative, int32_t positive);
    // The model of a platform model code (rounded to the nearest integer).
    static TovGamepadModel getModelFromJoystick(double value);

private:
    template <class F>
    bool anyGamepad(F test) const;
    void removeStageListeners();
    bool listening_ = false;
    bool destroyed_ = false;
};

}  // namespace tovrina::input::gamepad
