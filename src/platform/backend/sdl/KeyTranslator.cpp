/*
 * Maps an SDL key to a keyCode and charCode in three steps: letters, then top-row digits, then a
 * table for the rest. KeyTranslator adds the state that a single key cannot tell: it remembers by
 * scancode the character sent on key-down and repeats it on key-up. Down and up events must
 * therefore pass through the same translator in order.
 */
#include "platform/backend/sdl/KeyTranslator.h"

namespace platform::backend::sdl {

namespace {

// A charCode of 0 stands for a key without a character, such as an arrow. Several scancodes may
// share a keyCode: both Shift keys give 16.
struct Entry {
    SDL_Scancode scancode;
    int32_t keyCode;
    uint32_t charCode;
};

// Every delivered key but the letters and the digits, with its US-unshifted character.
// clang-format off
constexpr Entry kTable[] = {
    {SDL_SCANCODE_F1, 112, 0},  {SDL_SCANCODE_F2, 113, 0},  {SDL_SCANCODE_F3, 114, 0},
    {SDL_SCANCODE_F4, 115, 0},  {SDL_SCANCODE_F5, 116, 0},  {SDL_SCANCODE_F6, 117, 0},
    {SDL_SCANCODE_F7, 118, 0},  {SDL_SCANCODE_F8, 119, 0},  {SDL_SCANCODE_F9, 120, 0},
    {SDL_SCANCODE_F10, 121, 0}, {SDL_SCANCODE_F11, 122, 0}, {SDL_SCANCODE_F12, 123, 0},
    {SDL_SCANCODE_KP_1, 97, '1'}, {SDL_SCANCODE_KP_2, 98, '2'}, {SDL_SCANCODE_KP_3, 99, '3'},
    {SDL_SCANCODE_KP_4, 100, '4'}, {SDL_SCANCODE_KP_5, 101, '5'}, {SDL_SCANCODE_KP_6, 102, '6'},
    {SDL_SCANCODE_KP_7, 103, '7'}, {SDL_SCANCODE_KP_8, 104, '8'}, {SDL_SCANCODE_KP_9, 105, '9'},
    {SDL_SCANCODE_KP_0, 96, '0'},
    {SDL_SCANCODE_KP_MULTIPLY, 106, '*'}, {SDL_SCANCODE_KP_PLUS, 107, '+'}, {SDL_SCANCODE_KP_MINUS, 109, '-'},
    {SDL_SCANCODE_KP_PERIOD, 110, '.'}, {SDL_SCANCODE_KP_DIVIDE, 111, '/'}, {SDL_SCANCODE_KP_ENTER, 13, 13},
    {SDL_SCANCODE_UP, 38, 0}, {SDL_SCANCODE_DOWN, 40, 0}, {SDL_SCANCODE_LEFT, 37, 0}, {SDL_SCANCODE_RIGHT, 39, 0},
    {SDL_SCANCODE_PAGEUP, 33, 0}, {SDL_SCANCODE_PAGEDOWN, 34, 0}, {SDL_SCANCODE_HOME, 36, 0},
    {SDL_SCANCODE_END, 35, 0}, {SDL_SCANCODE_INSERT, 45, 0}, {SDL_SCANCODE_DELETE, 46, 127},
    {SDL_SCANCODE_ESCAPE, 27, 27}, {SDL_SCANCODE_BACKSPACE, 8, 8}, {SDL_SCANCODE_TAB, 9, 9},
    {SDL_SCANCODE_RETURN, 13, 13}, {SDL_SCANCODE_SPACE, 32, 32}, {SDL_SCANCODE_CAPSLOCK, 20, 0},
    {SDL_SCANCODE_LSHIFT, 16, 0}, {SDL_SCANCODE_RSHIFT, 16, 0}, {SDL_SCANCODE_LCTRL, 17, 0},
    {SDL_SCANCODE_RCTRL, 17, 0}, {SDL_SCANCODE_LALT, 18, 0}, {SDL_SCANCODE_RALT, 18, 0},
    {SDL_SCANCODE_MINUS, 189, '-'}, {SDL_SCANCODE_EQUALS, 187, '='}, {SDL_SCANCODE_LEFTBRACKET, 219, '['},
    {SDL_SCANCODE_RIGHTBRACKET, 221, ']'}, {SDL_SCANCODE_BACKSLASH, 220, '\\'},
    {SDL_SCANCODE_NONUSBACKSLASH, 220, '\\'}, {SDL_SCANCODE_SEMICOLON, 186, ';'},
    {SDL_SCANCODE_APOSTROPHE, 222, '\''}, {SDL_SCANCODE_GRAVE, 192, '`'}, {SDL_SCANCODE_COMMA, 188, ','},
    {SDL_SCANCODE_PERIOD, 190, '.'}, {SDL_SCANCODE_SLASH, 191, '/'},
    {SDL_SCANCODE_PRINTSCREEN, 301, 0}, {SDL_SCANCODE_PAUSE, 19, 0}, {SDL_SCANCODE_NUMLOCKCLEAR, 144, 0},
    {SDL_SCANCODE_SCROLLLOCK, 145, 0},
};
// clang-format on

}  // namespace

// The order matters: letters are tried before digits and the table, so a layout that puts a letter
// on a punctuation or digit key delivers the letter.
std::optional<KeyCodes> keyCodesFor(const SDL_Keysym& key) {
    bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    // Letters follow the layout when it gives a letter, else their position.
    int letter = -1;
    // On a French layout the key in the US Q position has the sym 'a', so it gives 65; on a
    // Cyrillic layout the sym is no Latin letter and the position decides.
    if (key.sym >= 'a' && key.sym <= 'z') letter = key.sym - 'a';
    else if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) letter = key.scancode - SDL_SCANCODE_A;
    // The keyCode ignores case and the charCode follows it: for letter 1, keyCode 66 comes with
    // 'b' (98), or with 'B' (66) when upper is set.
    if (letter >= 0) return KeyCodes{65 + letter, static_cast<uint32_t>((upper ? 'A' : 'a') + letter)};
    // Top-row digits by position: SDL orders them 1..9, 0.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) {
        // The 0 key comes after 9 in SDL's order, so the subtraction would make it 10. Shift is
        // not looked at: Shift+1 still gives '1'.
        int digit = key.scancode == SDL_SCANCODE_0 ? 0 : key.scancode - SDL_SCANCODE_1 + 1;
        return KeyCodes{48 + digit, static_cast<uint32_t>('0' + digit)};
    }
    for (const auto& e : kTable)
        if (e.scancode == key.scancode) return KeyCodes{e.keyCode, e.charCode};
    return std::nullopt;
}

std::optional<KeyTranslator::Key> KeyTranslator::translate(const SDL_KeyboardEvent& e) {
    // Dropped before the map is touched, so the character stored at the first press stays.
    if (e.repeat != 0) return std::nullopt;
    auto codes = keyCodesFor(e.keysym);
    if (!codes) return std::nullopt;
    Key key;
    key.down = e.type == SDL_KEYDOWN;
    key.codes = *codes;
    if (key.down) {
        downCharCodes_[e.keysym.scancode] = codes->charCode;
    } else {
        // If 'A' was typed with Shift and Shift is released first, the key-up would compute 'a';
        // the stored 65 replaces it. A key-up without a recorded key-down keeps the character
        // computed from the current modifiers.
        auto it = downCharCodes_.find(e.keysym.scancode);
        if (it != downCharCodes_.end()) {
            key.codes.charCode = it->second;
            downCharCodes_.erase(it);
        }
    }
    return key;
}

}  // namespace platform::backend::sdl
