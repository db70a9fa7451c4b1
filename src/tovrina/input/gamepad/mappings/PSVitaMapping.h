#pragma once
#include <cstdint>

#include "tovrina/input/gamepad/mappings/TovGamepadMapping.h"

namespace tovrina::input::gamepad::mappings {

// The PS Vita: both sticks' y axes are flipped, and no axis is mirrored by a button.
class PSVitaMapping : public TovGamepadMapping {
public:
    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    bool isAxisFlipped(int32_t axisIndex) const override;
};

}  // namespace tovrina::input::gamepad::mappings
