#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovrina/input/TovKeyManager.h"
#include "tovrina/input/keyboard/TovKeyList.h"
#include "tovrina/system/replay/CodeValuePair.h"

namespace tovrina::input::keyboard {

// The engine's keyboard (TovG::keys): one record for every named key code, a correction of some
// platform (character code, key code) pairs, and the replay recorder's record and playback.
class TovKeyboard : public TovKeyManager<TovKeyList> {
public:
    using CodeValuePair = tovrina::system::replay::CodeValuePair;

    // "charCode_keyCode" to the key code the event stands for.
    std::unordered_map<std::string, int32_t> _nativeCorrection;

    TovKeyboard();

    void onKeyUp(platform::events::KeyboardEvent& event) override;
    void onKeyDown(platform::events::KeyboardEvent& event) override;
    int32_t resolveKeyCode(platform::events::KeyboardEvent& event) override;
    // The correction as a pure function of the two codes.
    int32_t resolveCodes(uint32_t charCode, int32_t keyCode) const;

    // The keys that are down now, or null when none is.
    std::shared_ptr<std::vector<CodeValuePair>> record() const;
    void playback(const std::vector<CodeValuePair>& record);
};

}  // namespace tovrina::input::keyboard
