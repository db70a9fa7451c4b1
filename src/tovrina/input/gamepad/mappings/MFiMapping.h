#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// MFi controllers: triggers are axes 4 and 5; every axis is mirrored by the button of its own number.
class MFiMapping : public TovGamepadMapping {
public:
    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    int32_t axisIndexToRawID(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
