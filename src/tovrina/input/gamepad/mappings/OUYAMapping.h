#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// The OUYA controller: the triggers are read from their digital buttons; the analog trigger axes are not used.
class OUYAMapping : public TovGamepadMapping {
public:
    // Button numbers no physical button of the model uses: the buttons that mirror whole axes.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 19;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 20;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 22;

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
