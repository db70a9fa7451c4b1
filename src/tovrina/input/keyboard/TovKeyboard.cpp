/*
 * Gives every named key code a key record at construction, then maps platform events to those
 * codes through a lookup keyed by text. The up and down overrides hand straight to the base class,
 * while resolveKeyCode supplies the corrected code. For replay, record copies out the codes and
 * states of held keys, and playback writes such a list straight into the records' current field.
 */
#include "tovrina/input/keyboard/TovKeyboard.h"

#include "tovrina/input/keyboard/TovKey.h"

namespace tovrina::input::keyboard {

TovKeyboard::TovKeyboard() {
    for (auto& [name, code] : TovKey::names())
        if (code != TovKey::ANY && code != TovKey::NONE) addKey(code);

    // A target of -1 is TovKey::NONE, so character code 0 with key code 69 resolves to no key.
    static const std::pair<const char*, int32_t> corrections[] = {
        {"0_64", 45},     {"0_65", 35},     {"0_67", 34},     {"0_69", -1},   {"0_73", 33},   {"0_266", 46},
        {"123_222", 219}, {"125_187", 221}, {"126_233", 192}, {"0_80", 112},  {"0_81", 113},  {"0_82", 114},
        {"0_83", 115},    {"0_84", 116},    {"0_85", 117},    {"0_86", 118},  {"0_87", 119},  {"0_88", 120},
        {"0_89", 121},    {"0_90", 122},    {"48_224", 48},   {"49_38", 49},  {"50_233", 50}, {"51_34", 51},
        {"52_222", 52},   {"53_40", 53},    {"54_189", 54},   {"55_232", 55}, {"56_95", 56},  {"57_231", 57},
        {"48_64", 96},    {"49_65", 97},    {"50_66", 98},    {"51_67", 99},  {"52_68", 100}, {"53_69", 101},
        {"54_70", 102},   {"55_71", 103},   {"56_72", 104},   {"57_73", 105}, {"43_75", 107}, {"45_77", 109},
        {"47_79", 191},   {"46_78", 110},   {"42_74", 106}};
    for (auto& [text, code] : corrections) _nativeCorrection.emplace(text, code);
}

void TovKeyboard::onKeyUp(platform::events::KeyboardEvent& event) { TovKeyManagerBase::onKeyUp(event); }

void TovKeyboard::onKeyDown(platform::events::KeyboardEvent& event) { TovKeyManagerBase::onKeyDown(event); }

int32_t TovKeyboard::resolveKeyCode(platform::events::KeyboardEvent& event) {
    return resolveCodes(event.charCode, event.keyCode);
}

int32_t TovKeyboard::resolveCodes(uint32_t charCode, int32_t keyCode) const {
    // The underscore keeps pairs such as 1, 23 and 12, 3 apart. Codes 48 and 224 form "48_224" and
    // give 48; 97 and 65 have no entry, so 65 comes back unchanged.
    auto it = _nativeCorrection.find(std::to_string(charCode) + "_" + std::to_string(keyCode));
    return it == _nativeCorrection.end() ? keyCode : it->second;
}

std::shared_ptr<std::vector<TovKeyboard::CodeValuePair>> TovKeyboard::record() const {
    // Created only at the first held key, so the result is null or non-empty, never an empty list.
    std::shared_ptr<std::vector<CodeValuePair>> result;
    if (!_keyListArray) return result;
    for (auto& key : *_keyListArray) {
        if (!key || key->current == TovInputStatus::RELEASED || key->current == TovInputStatus::JUST_RELEASED) continue;
        if (!result) result = std::make_shared<std::vector<CodeValuePair>>();
        result->push_back(CodeValuePair(key->ID, key->current));
    }
    return result;
}

// A pair whose code has no record is skipped.
void TovKeyboard::playback(const std::vector<CodeValuePair>& record) {
    // Keys not in the list keep the state they had.
    for (auto& pair : record)
        if (auto key = getKey(pair.code)) key->current = pair.value;
}

}  // namespace tovrina::input::keyboard
