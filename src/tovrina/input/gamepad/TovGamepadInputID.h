#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrina::input::gamepad {

// Model-independent gamepad input ids: plain 32-bit integers (any value may be held, named or not).
// A gamepad's mapping turns them into the raw button and axis numbers of its model and back.
class TovGamepadInputID {
public:
    static constexpr int32_t ANY = -2;
    static constexpr int32_t NONE = -1;
    static constexpr int32_t A = 0, B = 1, X = 2, Y = 3;
    static constexpr int32_t LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5;
    static constexpr int32_t BACK = 6, START = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9;
    static constexpr int32_t GUIDE = 10;
    static constexpr int32_t DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;
    static constexpr int32_t LEFT_TRIGGER_BUTTON = 15, RIGHT_TRIGGER_BUTTON = 16;
    static constexpr int32_t LEFT_TRIGGER = 17, RIGHT_TRIGGER = 18;
    static constexpr int32_t LEFT_ANALOG_STICK = 19, RIGHT_ANALOG_STICK = 20;
    static constexpr int32_t DPAD = 21;
    static constexpr int32_t LEFT_TRIGGER_FAKE = 22, RIGHT_TRIGGER_FAKE = 23;
    static constexpr int32_t LEFT_STICK_FAKE = 24, RIGHT_STICK_FAKE = 25;
    static constexpr int32_t TILT_PITCH = 26, TILT_ROLL = 27;
    static constexpr int32_t POINTER_X = 28, POINTER_Y = 29;
    static constexpr int32_t EXTRA_0 = 30, EXTRA_1 = 31, EXTRA_2 = 32, EXTRA_3 = 33;
    static constexpr int32_t LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35;
    static constexpr int32_t LEFT_STICK_DIGITAL_DOWN = 36, LEFT_STICK_DIGITAL_LEFT = 37;
    static constexpr int32_t RIGHT_STICK_DIGITAL_UP = 38, RIGHT_STICK_DIGITAL_RIGHT = 39;
    static constexpr int32_t RIGHT_STICK_DIGITAL_DOWN = 40, RIGHT_STICK_DIGITAL_LEFT = 41;

    // Every named id except NONE, in declaration order.
    static const std::vector<std::pair<std::string, int32_t>>& names();
    static const std::map<std::string, int32_t>& fromStringMap();
    static const std::map<int32_t, std::string>& toStringMap();

    // The id of a name, upper-casing ASCII letters first; NONE when the name is unknown.
    static int32_t fromString(const std::string& name);
    // The name of an id, or no text at all when it has none.
    static std::optional<std::string> toString(int32_t id);
};

}  // namespace tovrina::input::gamepad
