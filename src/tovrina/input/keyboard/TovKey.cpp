/*
 * Converts between key names and key codes. One hand-built list is the source: the first lookup
 * feeds it into a CodeNames table, which then answers in both directions. List and table are each
 * built once and kept until the program ends, so a reference to the list stays valid that long.
 */
#include "tovrina/input/keyboard/TovKey.h"

#include "tovrina/input/CodeNames.h"

namespace tovrina::input::keyboard {

const std::vector<std::pair<std::string, int32_t>>& TovKey::names() {
    static const std::vector<std::pair<std::string, int32_t>> list = [] {
        std::vector<std::pair<std::string, int32_t>> v;
        v.emplace_back("ANY", ANY);
        // Letter codes are the capitals' own character values, such as 65 for A in ASCII.
        for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(std::string(1, c), static_cast<int32_t>(c));
        const char* digits[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
        // The index is the digit: SEVEN is 48 + 7 = 55, the ASCII code of the character 7.
        for (int i = 0; i < 10; ++i) v.emplace_back(digits[i], 48 + i);
        // clang-format off
        const std::pair<const char*, int32_t> rest[] = {
            {"PAGEUP", PAGEUP},       {"PAGEDOWN", PAGEDOWN},       {"HOME", HOME},
            {"END", END},             {"INSERT", INSERT},           {"ESCAPE", ESCAPE},
            {"MINUS", MINUS},         {"PLUS", PLUS},               {"DELETE", DELETE},
            {"BACKSPACE", BACKSPACE}, {"LBRACKET", LBRACKET},       {"RBRACKET", RBRACKET},
            {"BACKSLASH", BACKSLASH}, {"CAPSLOCK", CAPSLOCK},       {"SEMICOLON", SEMICOLON},
            {"QUOTE", QUOTE},         {"ENTER", ENTER},             {"SHIFT", SHIFT},
            {"COMMA", COMMA},         {"PERIOD", PERIOD},           {"SLASH", SLASH},
            {"GRAVEACCENT", GRAVEACCENT}, {"CONTROL", CONTROL},     {"ALT", ALT},
            {"SPACE", SPACE},         {"UP", UP},                   {"DOWN", DOWN},
            {"LEFT", LEFT},           {"RIGHT", RIGHT},             {"TAB", TAB},
            {"PRINTSCREEN", PRINTSCREEN}};
        // clang-format on
        for (auto& r : rest) v.emplace_back(r.first, r.second);
        // Counts from 1, so F1 is 112 and F12 is 123.
        for (int i = 1; i <= 12; ++i) v.emplace_back("F" + std::to_string(i), 111 + i);
        const char* pad[] = {"NUMPADZERO", "NUMPADONE", "NUMPADTWO",   "NUMPADTHREE", "NUMPADFOUR",
                             "NUMPADFIVE", "NUMPADSIX", "NUMPADSEVEN", "NUMPADEIGHT", "NUMPADNINE"};
        // A separate range from the plain digits: NUMPADZERO is 96 and NUMPADNINE 105.
        for (int i = 0; i < 10; ++i) v.emplace_back(pad[i], 96 + i);
        v.emplace_back("NUMPADMINUS", NUMPADMINUS);
        v.emplace_back("NUMPADPLUS", NUMPADPLUS);
        v.emplace_back("NUMPADPERIOD", NUMPADPERIOD);
        v.emplace_back("NUMPADMULTIPLY", NUMPADMULTIPLY);
        return v;
    }();
    return list;
}

namespace {
const CodeNames& keyNames() {
    // Building the table calls names(), so the list is complete before the table is and is
    // destroyed after it, whichever function is called first.
    static const CodeNames table(TovKey::names());
    return table;
}
}  // namespace

const std::map<std::string, int32_t>& TovKey::fromStringMap() { return keyNames().fromStringMap(); }
const std::map<int32_t, std::string>& TovKey::toStringMap() { return keyNames().toStringMap(); }
// NONE is passed as the fallback for a name the table lacks; toString has no such code to pass and
// returns an optional instead.
int32_t TovKey::fromString(const std::string& name) { return keyNames().fromString(name, NONE); }
std::optional<std::string> TovKey::toString(int32_t code) { return keyNames().toString(code); }

}  // namespace tovrina::input::keyboard
