#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// The PS4 controller: triggers are axes 3 (L2) and 4 (R2), each mirrored by a button.
class PS4Mapping : public TovGamepadMapping {
public:
    // Button numbers no physical button of the model uses: the buttons that mirror whole axes.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 21;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 23;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 24;
    static constexpr int32_t LEFT_TRIGGER_FAKE = 25;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 26;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
