#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"
#include "tovrina/input/gamepad/TovGamepadAttachment.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/mappings/Manufacturer.h"

namespace tovrina::input::gamepad::mappings {

// Translates between one controller model's raw ids and the model-independent input ids, and tells
// which axes are sticks, carry motion, are flipped, are mirrored by a digital button, or are read
// from a button. The base class translates nothing. Build mappings with create<M>(attachment): the
// attachment setter and initValues are virtual and run after construction.
class TovGamepadMapping {
public:
    bool supportsMotion = false;
    bool supportsPointer = false;
    // Shared definitions of the model's id class (never owned); null when the model has no such stick.
    const TovGamepadAnalogStick* leftStick = nullptr;
    const TovGamepadAnalogStick* rightStick = nullptr;
    // Write through set_attachment.
    TovGamepadAttachment attachment = TovGamepadAttachment::NONE;
    std::optional<Manufacturer> manufacturer;

    TovGamepadMapping() = default;
    virtual ~TovGamepadMapping() = default;
    TovGamepadMapping(const TovGamepadMapping&) = delete;
    TovGamepadMapping& operator=(const TovGamepadMapping&) = delete;

    // Stores NONE as the attachment without the setter, calls the setter with a given attachment,
    // then initValues.
    template <class M = TovGamepadMapping>
    static std::shared_ptr<M> create(std::optional<TovGamepadAttachment> attachment = std::nullopt) {
        auto m = std::make_shared<M>();
        if (attachment) m->set_attachment(*attachment);
        m->initValues();
        return m;
    }

    virtual void initValues() {}
    virtual int32_t getID(int32_t rawID) const;
    virtual int32_t getRawID(int32_t id) const;
    virtual bool isAxisForMotion(int32_t axisIndex) const;
    virtual bool isAxisFlipped(int32_t axisIndex) const;
    // The button that mirrors the axis (pressed while it is off centre), or -1.
    virtual int32_t axisIndexToRawID(int32_t axisIndex) const;
    // The button whose state (1 or 0) is the value of an axis id, or -1 for a real axis.
    virtual int32_t checkForFakeAxis(int32_t id) const;
    virtual TovGamepadAttachment set_attachment(TovGamepadAttachment value);

    // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else null.
    const TovGamepadAnalogStick* getAnalogStick(int32_t id) const;

protected:
    // The mirror button of an axis of the current sticks (left x, left y, right x, right y, in that
    // order of precedence), or nothing for any other axis.
    std::optional<int32_t> mirrorStickAxes(int32_t axisIndex, int32_t leftX, int32_t leftY, int32_t rightX,
                                           int32_t rightY) const;
    // The Wii remotes' mirror rule: the left stick's axes by the D-pad's buttons while nothing is
    // attached, else by the stick's; the right stick's by its own; any other axis by itself.
    int32_t mirrorAttachedAxes(int32_t axisIndex, int32_t dpadX, int32_t dpadY, int32_t leftX, int32_t leftY,
                               int32_t rightX, int32_t rightY) const;
    // The stick's mirror button for an axis of the stick, or nothing.
    static std::optional<int32_t> stickMirror(const TovGamepadAnalogStick* stick, int32_t axisIndex, int32_t onX,
                                              int32_t onY);
};

}  // namespace tovrina::input::gamepad::mappings
