#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>

namespace platform::backend::sdl {

struct KeyCodes {
    int32_t keyCode = 0;
    uint32_t charCode = 0;
    bool operator==(const KeyCodes&) const = default;
};

// The delivered keyCode and charCode of a key, from its scancode (letters by the layout's keycode
// when it is a letter), and Shift XOR CapsLock for the letter case. Nothing for keys that are not
// delivered (GUI keys and the like).
std::optional<KeyCodes> keyCodesFor(const SDL_Keysym& key);

// Turns SDL key events into the stage's key events: repeats are dropped, and a key-up carries the
// charCode its key-down carried (Shift may have changed in between). No SDL call is made.
class KeyTranslator {
public:
    struct Key {
        bool down = false;
        KeyCodes codes;
    };
    std::optional<Key> translate(const SDL_KeyboardEvent& e);

private:
    std::map<int, uint32_t> downCharCodes_;  // by scancode
};

}  // namespace platform::backend::sdl
