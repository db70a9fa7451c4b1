/*
 * Holds the two-way link between the gamepad input ids and their names. An ordered array of names
 * is numbered once into a list of pairs, that list feeds one shared CodeNames table, and the four
 * lookups at the end read only that table. Both are function-local statics, built on first use in
 * that order and kept for the rest of the program, so the references handed out stay valid.
 */
#include "tovrina/input/gamepad/TovGamepadInputID.h"

#include "tovrina/input/CodeNames.h"

namespace tovrina::input::gamepad {

const std::vector<std::pair<std::string, int32_t>>& TovGamepadInputID::names() {
    // The names run from ANY (-2) to RIGHT_STICK_DIGITAL_LEFT (41) with consecutive values; NONE is left out.
    static const std::vector<std::pair<std::string, int32_t>> list = [] {
        // A name's place gives its value, which is its index minus 2: DPAD_UP at index 13 becomes
        // 11. A name inserted or moved here shifts the later ones, so the order has to match the
        // constants in the header.
        static const char* const ordered[] = {"ANY",
                                              "NONE",
                                              "A",
                                              "B",
                                              "X",
                                              "Y",
                                              "LEFT_SHOULDER",
                                              "RIGHT_SHOULDER",
                                              "BACK",
                                              "START",
                                              "LEFT_STICK_CLICK",
                                              "RIGHT_STICK_CLICK",
                                              "GUIDE",
                                              "DPAD_UP",
                                              "DPAD_DOWN",
                                              "DPAD_LEFT",
                                              "DPAD_RIGHT",
                                              "LEFT_TRIGGER_BUTTON",
                                              "RIGHT_TRIGGER_BUTTON",
                                              "LEFT_TRIGGER",
                                              "RIGHT_TRIGGER",
                                              "LEFT_ANALOG_STICK",
                                              "RIGHT_ANALOG_STICK",
                                              "DPAD",
                                              "LEFT_TRIGGER_FAKE",
                                              "RIGHT_TRIGGER_FAKE",
                                              "LEFT_STICK_FAKE",
                                              "RIGHT_STICK_FAKE",
                                              "TILT_PITCH",
                                              "TILT_ROLL",
                                              "POINTER_X",
                                              "POINTER_Y",
                                              "EXTRA_0",
                                              "EXTRA_1",
                                              "EXTRA_2",
                                              "EXTRA_3",
                                              "LEFT_STICK_DIGITAL_UP",
                                              "LEFT_STICK_DIGITAL_RIGHT",
                                              "LEFT_STICK_DIGITAL_DOWN",
                                              "LEFT_STICK_DIGITAL_LEFT",
                                              "RIGHT_STICK_DIGITAL_UP",
                                              "RIGHT_STICK_DIGITAL_RIGHT",
                                              "RIGHT_STICK_DIGITAL_DOWN",
                                              "RIGHT_STICK_DIGITAL_LEFT"};
        std::vector<std::pair<std::string, int32_t>> v;
        int32_t value = ANY;
        for (const char* name : ordered) {
            // NONE is skipped but still counted: ANY takes -2, the entry at -1 is dropped, and A
            // gets 0. Removing "NONE" from the array instead would give A the value -1 and put
            // every later name one too low.
            if (value != NONE) v.emplace_back(name, value);
            ++value;
        }
        return v;
    }();
    return list;
}

namespace {
const CodeNames& idNames() {
    static const CodeNames table(TovGamepadInputID::names());
    return table;
}
}  // namespace

const std::map<std::string, int32_t>& TovGamepadInputID::fromStringMap() { return idNames().fromStringMap(); }
const std::map<int32_t, std::string>& TovGamepadInputID::toStringMap() { return idNames().toStringMap(); }
// The text "NONE" is not in the table either, so it gives the same result as an unknown name and a
// caller can't tell the two apart.
int32_t TovGamepadInputID::fromString(const std::string& name) { return idNames().fromString(name, NONE); }
std::optional<std::string> TovGamepadInputID::toString(int32_t id) { return idNames().toString(id); }

}  // namespace tovrina::input::gamepad
