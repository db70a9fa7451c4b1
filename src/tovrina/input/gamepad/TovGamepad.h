#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"
#include "tovrina/input/gamepad/TovGamepadAttachment.h"
#include "tovrina/input/gamepad/TovGamepadButton.h"
#include "tovrina/input/gamepad/TovGamepadDeadZoneMode.h"
#include "tovrina/input/gamepad/TovGamepadModel.h"
#include "tovrina/util/ITovDestroyable.h"

namespace tovrina::math {
class TovPoint;
}

namespace tovrina::input::gamepad {

class TovGamepadManager;
namespace mappings {
class TovGamepadMapping;
}
namespace lists {
class TovGamepadButtonList;
class TovGamepadAnalogList;
class TovGamepadMotionValueList;
class TovGamepadPointerValueList;
}  // namespace lists

// One game controller: a record per raw button (made on first use), the raw axis values, the hat and
// the ball, and the mapping of its model, through which model-independent input ids become raw
// numbers. Stick movement presses digital direction buttons; axes press the buttons that mirror them.
// The lists (pressed, analog, ...) point back at the gamepad, which therefore never moves: the
// manager holds it through a shared_ptr.
class TovGamepad : public util::ITovDestroyable {
public:
    int32_t id;                     // the platform's device number
    TovGamepadModel model;          // write through set_model
    TovGamepadModel detectedModel;  // the model it was created with
    std::shared_ptr<mappings::TovGamepadMapping> mapping;
    bool connected = true;
    std::optional<TovGamepadAttachment> attachment;  // write through set_attachment
    TovGamepadDeadZoneMode deadZoneMode = TovGamepadDeadZoneMode::INDEPENDENT_AXES;
    std::shared_ptr<lists::TovGamepadButtonList> pressed;
    std::shared_ptr<lists::TovGamepadButtonList> justPressed;
    std::shared_ptr<lists::TovGamepadButtonList> justReleased;
    std::shared_ptr<lists::TovGamepadAnalogList> analog;
    std::shared_ptr<lists::TovGamepadMotionValueList> motion;
    std::shared_ptr<lists::TovGamepadPointerValueList> pointer;
    std::shared_ptr<math::TovPoint> hat;   // each coordinate -1, 0 or 1
    std::shared_ptr<math::TovPoint> ball;  // the ball's movement
    std::vector<double> axis;              // raw axis values by raw axis number
    bool axisActive = false;               // an axis event arrived since the last update
    TovGamepadManager* manager;            // the owner, for its global dead zone
    double _deadZone = 0.15;
    // Records by raw button number; gaps are null.
    std::vector<std::shared_ptr<TovGamepadButton>> buttons;

    TovGamepad(int32_t id, TovGamepadManager* manager, std::optional<TovGamepadModel> model = std::nullopt);
    ~TovGamepad() override;
    TovGamepad(const TovGamepad&) = delete;
    TovGamepad& operator=(const TovGamepad&) = delete;

    std::shared_ptr<mappings::TovGamepadMapping> createMappingForModel(TovGamepadModel model) const;
    TovGamepadModel set_model(TovGamepadModel value);
    TovGamepadAttachment set_attachment(TovGamepadAttachment value);
    // The manager's global dead zone when set, else the gamepad's own.
    double get_deadZone() const;
    double set_deadZone(double value);

    // Presses the mirror buttons of the axes, then ages every record.
    void update();
    // Every record released, every axis, the hat and the ball at 0.
    void reset();
    void destroy() override;
    std::string toString() const;

    // The record of a raw button, made when missing; null for -1. A number below -1 gets a record that
    // is not kept.
    std::shared_ptr<TovGamepadButton> getButton(int32_t rawID);
    // Whether the record exists and is in exactly that state (PRESSED does not match JUST_PRESSED).
    bool checkStatusRaw(int32_t rawID, int32_t status) const;
    bool checkStatus(int32_t id, int32_t status) const;
    // Whether some record has that state in the wide sense (PRESSED also matches JUST_PRESSED).
    bool anyButton(int32_t status = TovInputStatus::PRESSED) const;
    bool anyPressed(const std::vector<int32_t>& ids) const;
    bool anyJustPressed(const std::vector<int32_t>& ids) const;
    bool anyJustReleased(const std::vector<int32_t>& ids) const;
    bool anyPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const;
    int32_t firstPressedRawID() const;
    int32_t firstJustPressedRawID() const;
    int32_t firstJustReleasedRawID() const;
    int32_t firstPressedID() const;
    int32_t firstJustPressedID() const;
    int32_t firstJustReleasedID() const;
    // Some button pressed, some axis off 0, or the ball or the hat off (0, 0).
    bool anyInput() const;

    // The stored value of a raw axis (negated for a flipped stick axis); 0 outside the list.
    double getAxisValue(int32_t axisIndex) const;
    // The independent dead-zone rule whatever deadZoneMode says.
    double getAxisRaw(int32_t axisIndex) const;
    // The value of an axis input id; 1 or 0 for an axis the model reads from a button.
    double getAxis(int32_t id);
    double getXAxis(int32_t id) const;
    double getYAxis(int32_t id) const;
    double getXAxisRaw(const TovGamepadAnalogStick* stick) const;
    double getYAxisRaw(const TovGamepadAnalogStick* stick) const;
    double getAnalogXAxisValue(const TovGamepadAnalogStick* stick) const;
    double getAnalogYAxisValue(const TovGamepadAnalogStick* stick) const;
    // Both axes of the stick pass when its distance from the centre is beyond the dead zone.
    double getAnalogAxisValueCircular(const TovGamepadAnalogStick* stick, int32_t axisIndex) const;
    // The axis passes when its own value is beyond the dead zone.
    double getAnalogAxisValueIndependant(int32_t axisIndex) const;
    bool isAxisForAnalogStick(int32_t axisIndex) const;
    const TovGamepadAnalogStick* getAnalogStickByAxis(int32_t axisIndex) const;
    double applyAxisFlip(double value, int32_t axisIndex) const;

    // A stick axis moved from oldValue to newValue: presses and releases its direction buttons.
    void handleAxisMove(int32_t axisIndex, double newValue, double oldValue);
    void handleAxisMoveSub(const TovGamepadAnalogStick* stick, int32_t axisIndex, double value, double oldValue,
                           double sign = 1.0);

private:
    std::shared_ptr<TovGamepadButton> existingButton(int32_t rawID) const;
    bool anyRawIn(const std::vector<int32_t>& rawIDs, bool (*test)(int32_t current), bool translate) const;
    int32_t firstRawWith(bool (*test)(int32_t current)) const;
};

}  // namespace tovrina::input::gamepad
