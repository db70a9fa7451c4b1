#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// A Wii remote seen through a Mayflash adapter. Its button numbers and sticks depend on the
// attachment; with a nunchuk it reports a pointer.
class MayflashWiiRemoteMapping : public TovGamepadMapping {
public:
    static constexpr int32_t REMOTE_DPAD_X = 16;
    static constexpr int32_t REMOTE_DPAD_Y = 17;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 18;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 19;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 20;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 21;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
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
