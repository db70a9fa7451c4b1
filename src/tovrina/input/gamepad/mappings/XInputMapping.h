#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// XInput controllers (and every controller of unknown model): triggers are axes 2 and 5, each mirrored by a button.
class XInputMapping : public TovGamepadMapping {
public:
    // Button numbers no physical button of the model uses: the buttons that mirror whole axes.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 15;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 16;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 17;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 18;
    static constexpr int32_t LEFT_TRIGGER_FAKE = 19;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 20;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
