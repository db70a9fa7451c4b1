#include <gtest/gtest.h>

#include "platform/backend/sdl/KeyTranslator.h"
#include "tovrina/input/keyboard/TovKeyboard.h"

using platform::backend::sdl::keyCodesFor;

// Whatever SDL reports, the engine's keyboard correction never changes a delivered key code: no
// delivered (charCode, keyCode) pair is one of the corrected pairs.
TEST(KeyInvariant, NoDeliveredKeyIsCorrectedByTheEngine) {
    tovrina::input::keyboard::TovKeyboard keyboard;
    const Uint16 mods[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_CAPS, KMOD_CAPS | KMOD_RSHIFT, KMOD_LCTRL, KMOD_RALT, KMOD_NUM};
    int delivered = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        for (SDL_Keycode sym :
             {SDL_Keycode(SDLK_UNKNOWN), SDL_Keycode(SDL_SCANCODE_TO_KEYCODE(sc)), SDL_Keycode(SDLK_a + sc % 26)}) {
            for (Uint16 mod : mods) {
                SDL_Keysym key{};
                key.scancode = SDL_Scancode(sc);
                key.sym = sym;
                key.mod = mod;
                auto codes = keyCodesFor(key);
                if (!codes) continue;
                ++delivered;
                EXPECT_EQ(keyboard.resolveCodes(codes->charCode, codes->keyCode), codes->keyCode)
                    << SDL_GetScancodeName(SDL_Scancode(sc)) << " gives " << codes->charCode << "_" << codes->keyCode;
            }
        }
    }
    EXPECT_GT(delivered, 0);
}
