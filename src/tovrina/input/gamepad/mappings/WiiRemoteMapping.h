#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// A Wii remote seen directly. Its button numbers, sticks and motion axes depend on the attachment;
// axis 4 carries nothing and is flipped, so that its mirror button never presses.
class WiiRemoteMapping : public TovGamepadMapping {
public:
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 20;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 23;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    bool isAxisForMotion(int32_t axisIndex) const override;
    bool isAxisFlipped(int32_t axisIndex) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
    int32_t checkForFakeAxis(int32_t id) const override;
    TovGamepadAttachment set_attachment(TovGamepadAttachment value) override;

    // The table of each attachment: remote alone, with the nunchuk, with the classic controller.
    int32_t getIDDefault(int32_t rawID) const;
    int32_t getIDNunchuk(int32_t rawID) const;
    int32_t getIDClassicController(int32_t rawID) const;
    int32_t getRawDefault(int32_t id) const;
    int32_t getRawNunchuk(int32_t id) const;
    int32_t getRawClassicController(int32_t id) const;
};

}  // namespace tovrina::input::gamepad::mappings
