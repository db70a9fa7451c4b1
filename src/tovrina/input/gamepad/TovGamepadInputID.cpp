#include "tovrina/input/gamepad/TovGamepadInputID.h"

namespace tovrina::input::gamepad {

const std::vector<std::pair<std::string, int32_t>>& TovGamepadInputID::names() {
    // The names run from ANY (-2) to RIGHT_STICK_DIGITAL_LEFT (41) with consecutive values; NONE is left out.
    static const std::vector<std::pair<std::string, int32_t>> list = [] {
        static const char* const ordered[] = {
            "ANY", "NONE", "A", "B", "X", "Y", "LEFT_SHOULDER", "RIGHT_SHOULDER", "BACK", "START",
            "LEFT_STICK_CLICK", "RIGHT_STICK_CLICK", "GUIDE", "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT",
            "LEFT_TRIGGER_BUTTON", "RIGHT_TRIGGER_BUTTON", "LEFT_TRIGGER", "RIGHT_TRIGGER", "LEFT_ANALOG_STICK",
            "RIGHT_ANALOG_STICK", "DPAD", "LEFT_TRIGGER_FAKE", "RIGHT_TRIGGER_FAKE", "LEFT_STICK_FAKE",
            "RIGHT_STICK_FAKE", "TILT_PITCH", "TILT_ROLL", "POINTER_X", "POINTER_Y", "EXTRA_0", "EXTRA_1", "EXTRA_2",
            "EXTRA_3", "LEFT_STICK_DIGITAL_UP", "LEFT_STICK_DIGITAL_RIGHT", "LEFT_STICK_DIGITAL_DOWN",
            "LEFT_STICK_DIGITAL_LEFT", "RIGHT_STICK_DIGITAL_UP", "RIGHT_STICK_DIGITAL_RIGHT",
            "RIGHT_STICK_DIGITAL_DOWN", "RIGHT_STICK_DIGITAL_LEFT"};
        std::vector<std::pair<std::string, int32_t>> v;
        int32_t value = ANY;
        for (const char* name : ordered) {
            if (value != NONE) v.emplace_back(name, value);
            ++value;
        }
        return v;
    }();
    return list;
}

const std::map<std::string, int32_t>& TovGamepadInputID::fromStringMap() {
    static const std::map<std::string, int32_t> map = [] {
        std::map<std::string, int32_t> m;
        for (auto& [name, id] : names()) m.emplace(name, id);
        return m;
    }();
    return map;
}

const std::map<int32_t, std::string>& TovGamepadInputID::toStringMap() {
    static const std::map<int32_t, std::string> map = [] {
        std::map<int32_t, std::string> m;
        for (auto& [name, id] : names()) m.emplace(id, name);
        return m;
    }();
    return map;
}

int32_t TovGamepadInputID::fromString(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto& m = fromStringMap();
    auto it = m.find(upper);
    return it == m.end() ? NONE : it->second;
}

std::optional<std::string> TovGamepadInputID::toString(int32_t id) {
    auto& m = toStringMap();
    auto it = m.find(id);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

}  // namespace tovrina::input::gamepad
