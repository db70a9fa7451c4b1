#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// Logitech controllers: the triggers are buttons 6 and 7, so the trigger ids and the fake trigger ids name the same buttons.
class LogitechMapping : public TovGamepadMapping {
public:
    // Button numbers no physical button of the model uses: the buttons that mirror whole axes.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 20;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 23;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
