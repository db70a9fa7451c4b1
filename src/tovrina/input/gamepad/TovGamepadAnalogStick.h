#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tovrina/input/gamepad/TovAnalogToDigitalMode.h"

namespace tovrina::input::gamepad {

// The definition of one analog stick of a model: its two raw axis numbers, the raw button numbers it
// presses per direction (-1 for none), the threshold beyond which a direction counts as pressed and
// whether it presses anything. The models' definitions are compile-time constants shared by every
// mapping (compared by address), never copied or changed.
class TovGamepadAnalogStick {
public:
    // The optional settings of a definition; a missing field keeps the default.
    struct Settings {
        std::optional<int32_t> up{}, down{}, left{}, right{};
        std::optional<double> threshold{};
        std::optional<TovAnalogToDigitalMode> mode{};
    };

    int32_t x;
    int32_t y;
    int32_t rawUp = -1;
    int32_t rawDown = -1;
    int32_t rawLeft = -1;
    int32_t rawRight = -1;
    double digitalThreshold = 0.5;
    TovAnalogToDigitalMode mode = TovAnalogToDigitalMode::BOTH;

    constexpr TovGamepadAnalogStick(int32_t X, int32_t Y) : x(X), y(Y) {}
    constexpr TovGamepadAnalogStick(int32_t X, int32_t Y, const Settings& settings)
        : x(X),
          y(Y),
          rawUp(settings.up.value_or(-1)),
          rawDown(settings.down.value_or(-1)),
          rawLeft(settings.left.value_or(-1)),
          rawRight(settings.right.value_or(-1)),
          digitalThreshold(settings.threshold.value_or(0.5)),
          mode(settings.mode.value_or(TovAnalogToDigitalMode::BOTH)) {}

    std::string toString() const;
};

}  // namespace tovrina::input::gamepad
