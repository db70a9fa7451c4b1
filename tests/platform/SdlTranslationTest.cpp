/*
 * Feeds hand-made SDL events to the translators that turn them into the program's own key, mouse
 * and joystick input, without opening a window or a device. Keys go through a pure lookup from SDL
 * key data to a key code and character code, and then through KeyTranslator, which remembers what
 * each held key sent. Mouse translation handles each event by itself. JoystickTranslator keeps the
 * most state: a device must be added before its events count, and its axis values and held buttons
 * are remembered until it is removed. An empty result means that the event is not delivered.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/JoystickTranslator.h"
#include "platform/backend/sdl/KeyTranslator.h"
#include "platform/backend/sdl/MouseTranslation.h"

using namespace platform::backend::sdl;

namespace {
// Zeroes the event first, then derives the pressed or released state from the type so that the two
// always agree.
SDL_KeyboardEvent key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.repeat = repeat;
    e.keysym.scancode = sc;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}
// The defaults describe a key known by its position alone, without a layout symbol or modifiers.
SDL_Keysym sym(SDL_Scancode sc, SDL_Keycode k = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Keysym s{};
    s.scancode = sc;
    s.sym = k;
    s.mod = mod;
    return s;
}
}  // namespace

// Letters follow the layout's symbol when it is a Latin letter, and otherwise the position of the
// key. For instance, the Y position with the symbol z gives 90/122, while the Q position with
// symbol 0x444 gives 81/113. Digits go by position. Only letters react to Shift and CapsLock: the
// equals key with Shift held still gives 61. Keys that produce no text have character code 0.
TEST(SdlKeys, DeliveredCodesOfTheGameKeysAndTheTable) {
    struct Case {
        SDL_Scancode sc;
        SDL_Keycode sym;
        Uint16 mod;
        int32_t keyCode;
        uint32_t charCode;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 90, 122},
        {SDL_SCANCODE_X, SDLK_x, KMOD_NONE, 88, 120},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT, 90, 90},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS, 90, 90},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS | KMOD_RSHIFT, 90, 122},  // Shift XOR CapsLock
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LALT, 90, 122},   // Ctrl and Alt change nothing
        {SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, 90, 122},                // a German layout's Z key
        {SDL_SCANCODE_Q, 0x444, KMOD_NONE, 81, 113},                 // a non-Latin layout: by position
        {SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_NONE, 77, 109},        // a layout's letter on another key
        {SDL_SCANCODE_F4, SDLK_F4, KMOD_NONE, 115, 0},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, 123, 0},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 37, 0},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 38, 0},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 39, 0},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 40, 0},
        {SDL_SCANCODE_0, SDLK_0, KMOD_NONE, 48, 48},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_LSHIFT, 49, 49},  // by position, whatever the layout
        {SDL_SCANCODE_9, SDLK_9, KMOD_NONE, 57, 57},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, 96, 48},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105, 57},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NONE, 109, 45},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, 107, 43},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NONE, 106, 42},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, 110, 46},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NONE, 111, 47},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, 13, 13},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, 189, 45},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT, 187, 61},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_NONE, 219, 91},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_NONE, 221, 93},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_NONE, 220, 92},
        {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, KMOD_NONE, 220, 92},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, 186, 59},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, 222, 39},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_NONE, 192, 96},
        {SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, 188, 44},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_NONE, 190, 46},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, 191, 47},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 32, 32},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 13, 13},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 8, 8},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 9, 9},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27, 27},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 46, 127},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, 45, 0},
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, 36, 0},
        {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, 35, 0},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, 33, 0},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, 34, 0},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, 20, 0},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_NONE, 16, 0},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE, 17, 0},
        {SDL_SCANCODE_RALT, SDLK_RALT, KMOD_NONE, 18, 0},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 301, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, 19, 0},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NONE, 144, 0},
        {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_NONE, 145, 0},
    };
    for (const auto& c : cases) {
        auto codes = keyCodesFor(sym(c.sc, c.sym, c.mod));
        // Asserted, because the next line dereferences the optional. The scancode name tells which
        // row failed.
        ASSERT_TRUE(codes) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(*codes, (KeyCodes{c.keyCode, c.charCode})) << SDL_GetScancodeName(c.sc);
    }
    // These keys have no code at all, which differs from a key whose character code is 0.
    for (SDL_Scancode sc : {SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_F13})
        EXPECT_FALSE(keyCodesFor(sym(sc))) << SDL_GetScancodeName(sc);
}

TEST(SdlKeys, LettersNeverHaveCharCodeZero) {
    // A letter delivered with charCode 0 would match the keyboard's code corrections (Z would turn into F11).
    const Uint16 mods[] = {KMOD_NONE, KMOD_SHIFT, KMOD_CAPS, KMOD_CTRL, KMOD_ALT, KMOD_CAPS | KMOD_SHIFT};
    // SDL numbers its letter scancodes consecutively, so the offset from A gives the expected
    // code: Z is 65 + 25 = 90. Each letter is tried with no symbol, with its own symbol and with a
    // non-Latin one, under every modifier set above.
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_Z; ++sc)
        for (SDL_Keycode k : {SDL_Keycode(SDLK_UNKNOWN), SDL_Keycode('a' + (sc - SDL_SCANCODE_A)), SDL_Keycode(0x430)})
            for (Uint16 m : mods) {
                auto codes = keyCodesFor(sym(SDL_Scancode(sc), k, m));
                ASSERT_TRUE(codes);
                EXPECT_NE(codes->charCode, 0u);
                EXPECT_EQ(codes->keyCode, 65 + (sc - SDL_SCANCODE_A));
            }
}

// KeyTranslator stores the codes sent on key-down and reuses them for the matching key-up, so that
// both name the same character even if the modifiers changed in between.
TEST(SdlKeys, RepeatsAreDroppedAndKeyUpKeepsTheDownCharCode) {
    KeyTranslator t;
    auto down = t.translate(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z));
    ASSERT_TRUE(down);
    EXPECT_TRUE(down->down);
    EXPECT_EQ(down->codes, (KeyCodes{90, 122}));
    // The last argument marks an automatic repeat, which yields nothing and leaves the stored
    // codes as they were.
    EXPECT_FALSE(t.translate(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 1)));
    // Shift pressed while Z is held: the key-up still says 122.
    auto up = t.translate(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT));
    ASSERT_TRUE(up);
    EXPECT_FALSE(up->down);
    EXPECT_EQ(up->codes, (KeyCodes{90, 122}));
    // A key-up without its key-down (held when the window got focus) is translated as it is.
    auto lone = t.translate(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT));
    ASSERT_TRUE(lone);
    // The first key-up has already used up the stored codes, so this one is worked out afresh from
    // its own Shift: 90/90 instead of 90/122.
    EXPECT_EQ(lone->codes, (KeyCodes{90, 90}));
    EXPECT_FALSE(t.translate(key(SDL_KEYDOWN, SDL_SCANCODE_LGUI, SDLK_LGUI)));
}

TEST(SdlMouse, ButtonsWheelMotionAndLeave) {
    // One event is changed step by step, so the fields not set again, such as the position, carry
    // over.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 7;
    e.button.y = 9;
    EXPECT_EQ(translateMouse(e), (MouseInput{"rightMouseDown", true, 7, 9, 0}));
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_EQ(translateMouse(e)->type, "middleMouseUp");
    e.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(translateMouse(e)->type, "mouseUp");
    // The extra side buttons have no counterpart and are dropped.
    e.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(translateMouse(e));

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EXPECT_EQ(translateMouse(w)->delta, 1);
    // A flipped wheel reports the opposite sign, so the translation negates it and 1 becomes -1.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(translateMouse(w)->delta, -1);
    w.wheel.y = 0;
    w.wheel.x = 1;  // horizontal only: not delivered
    EXPECT_FALSE(translateMouse(w));

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 50;
    EXPECT_EQ(translateMouse(m), (MouseInput{"mouseMove", true, 100, 50, 0}));

    SDL_Event l{};
    l.type = SDL_WINDOWEVENT;
    l.window.event = SDL_WINDOWEVENT_LEAVE;
    EXPECT_EQ(translateMouse(l)->type, "mouseLeave");
    // Of the two window events tried, only leaving is passed on.
    l.window.event = SDL_WINDOWEVENT_ENTER;
    EXPECT_FALSE(translateMouse(l));
}

// A device gets the lowest free number when it is added and keeps it until it is removed. The
// added and removed calls return the events to deliver, so the caller learns of the device before
// any of its input.
TEST(SdlJoystick, NumberingAndAddedFirst) {
    JoystickTranslator t;
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.which = 40;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_FALSE(t.translate(b));  // unknown device: dropped until it is added

    auto pad = t.added(40, true);
    EXPECT_EQ(pad.get_type(), "deviceAdded");
    EXPECT_EQ(pad.device, 0);
    EXPECT_EQ(pad.x, 0);  // XInput model
    auto stick = t.added(41, false, 3);
    EXPECT_EQ(stick.device, 1);
    EXPECT_EQ(stick.x, 1);  // unknown model
    auto gone = t.removed(40);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].get_type(), "deviceRemoved");
    EXPECT_EQ(gone[0].device, 0);
    // Removing the device a second time yields no events.
    EXPECT_TRUE(t.removed(40).empty());
    EXPECT_EQ(t.added(57, true).device, 0);  // the lowest free number, not SDL's instance id
    // Number 0 was freed and given out again, but the device that stayed connected keeps its 1.
    EXPECT_EQ(t.deviceOf(41), 1);
}

// Covers a device opened as a game controller, whose buttons and axes arrive in SDL's standard
// layout and not in the numbering of the hardware.
TEST(SdlJoystick, ControllerButtonsAndAxes) {
    JoystickTranslator t;
    t.added(5, true);
    struct Btn {
        SDL_GameControllerButton b;
        int id;
    };
    // clang-format off
    const Btn buttons[] = {{SDL_CONTROLLER_BUTTON_A, 0},           {SDL_CONTROLLER_BUTTON_B, 1},
                           {SDL_CONTROLLER_BUTTON_X, 2},           {SDL_CONTROLLER_BUTTON_Y, 3},
                           {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
                           {SDL_CONTROLLER_BUTTON_BACK, 6},        {SDL_CONTROLLER_BUTTON_START, 7},
                           {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
                           {SDL_CONTROLLER_BUTTON_GUIDE, 10},      {SDL_CONTROLLER_BUTTON_DPAD_UP, 11},
                           {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13},
                           {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14}};
    // clang-format on
    for (const auto& bt : buttons) {
        // No press came before this, so a release is passed on even if the button was not known to
        // be held.
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 5;
        e.cbutton.button = static_cast<Uint8>(bt.b);
        auto j = t.translate(e);
        ASSERT_TRUE(j);
        EXPECT_EQ(j->get_type(), "buttonUp");
        EXPECT_EQ(j->id, bt.id);
    }
    // A button outside the fifteen in the table is dropped and not given a new number.
    SDL_Event misc{};
    misc.type = SDL_CONTROLLERBUTTONDOWN;
    misc.cbutton.which = 5;
    misc.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;
    EXPECT_FALSE(t.translate(misc));

    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.which = 5;
    a.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // Dividing by 32767 would give slightly less than -1, hence the limit.
    a.caxis.value = -32768;  // clamped to -1
    auto j = t.translate(a);
    ASSERT_TRUE(j);
    // Every axis event carries the values of all the axes. Right stick x is at index 3, and the
    // triggers are at 2 and 5.
    EXPECT_EQ(j->axis, (std::vector<double>{0, 0, -1, -1, 0, -1}));  // resting triggers read -1
    a.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger's raw range of 0 to 32767 is stretched to -1 to 1, so fully pressed reads 1. Index
    // 3 keeps the -1 from the previous event, as the device's axis values are remembered.
    a.caxis.value = 32767;
    EXPECT_EQ(t.translate(a)->axis, (std::vector<double>{0, 0, -1, -1, 0, 1}));
    a.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // A raw 0 is a released trigger and maps to -1, whereas 0 on a stick means centred.
    a.caxis.value = 0;
    EXPECT_EQ(t.translate(a)->axis[2], -1);

    // The same device's raw joystick events are not delivered twice.
    SDL_Event raw{};
    // Once a device is added as a controller, SDL reports its input in both forms, and only the
    // controller form is used.
    raw.type = SDL_JOYBUTTONDOWN;
    raw.jbutton.which = 5;
    EXPECT_FALSE(t.translate(raw));
}

// A device added as a plain joystick keeps its own button and axis numbers, apart from the shift
// for high buttons. Its axes all start at 0, without the resting value of -1 that controller
// triggers have.
TEST(SdlJoystick, RawJoystickButtonsHatsBallsAndAxes) {
    JoystickTranslator t;
    t.added(9, false, 40);  // more axes than any known model uses
    SDL_Event b{};
    b.type = SDL_JOYBUTTONDOWN;
    b.jbutton.which = 9;
    b.jbutton.button = 14;
    EXPECT_EQ(t.translate(b)->id, 14);
    // Buttons from 15 up are moved by 100, so 14 stays 14 and 15 becomes 115. This keeps them
    // clear of the numbers used for controller buttons.
    b.jbutton.button = 15;
    EXPECT_EQ(t.translate(b)->id, 115);

    SDL_Event h{};
    h.type = SDL_JOYHATMOTION;
    h.jhat.which = 9;
    // A hat position becomes one step on each axis, with up and left negative.
    h.jhat.value = SDL_HAT_LEFTUP;
    auto hat = t.translate(h);
    EXPECT_EQ(hat->x, -1);
    EXPECT_EQ(hat->y, -1);
    h.jhat.value = SDL_HAT_RIGHTDOWN;
    hat = t.translate(h);
    EXPECT_EQ(hat->x, 1);
    EXPECT_EQ(hat->y, 1);

    SDL_Event ball{};
    ball.type = SDL_JOYBALLMOTION;
    ball.jball.which = 9;
    // Ball motion is relative and is passed on unscaled.
    ball.jball.xrel = -3;
    ball.jball.yrel = 4;
    auto bm = t.translate(ball);
    EXPECT_EQ(bm->get_type(), "ballMove");
    EXPECT_EQ(bm->x, -3);
    EXPECT_EQ(bm->y, 4);

    SDL_Event ax{};
    ax.type = SDL_JOYAXISMOTION;
    ax.jaxis.which = 9;
    ax.jaxis.axis = 18;
    ax.jaxis.value = 32767;
    // The device was added with 40 axes, yet the event carries just 19 values.
    std::vector<double> moved(19, 0.0);  // the first 19 axes: numbers 0 to 18
    moved[18] = 1;
    EXPECT_EQ(t.translate(ax)->axis, moved);
    // Axis 19 is the first one past that limit, so its motion is dropped.
    ax.jaxis.axis = 19;
    EXPECT_FALSE(t.translate(ax));
}

// A button still held when its device disappears would otherwise never be released for the
// listeners, so removed returns a buttonUp for each of them, followed by deviceRemoved.
TEST(SdlJoystick, UnpluggingReleasesHeldButtonsBeforeRemoval) {
    JoystickTranslator t;
    t.added(3, true);
    t.added(4, false, 2);
    // SDL_Event is a union, so the device and button must be written to the member that matches
    // the type: cbutton for controllers and jbutton for raw joysticks.
    auto press = [&](Uint32 type, int32_t which, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP) {
            e.cbutton.which = which;
            e.cbutton.button = button;
        } else {
            e.jbutton.which = which;
            e.jbutton.button = button;
        }
        return t.translate(e);
    };
    press(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_START);
    press(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B);
    // B is released normally, so it must not be released again on removal. That leaves START and A
    // held.
    press(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_B);
    press(SDL_JOYBUTTONDOWN, 4, 20);
    auto gone = t.removed(3);
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(gone[0].get_type(), "buttonUp");
    // The releases come in order of button number and not of pressing: START went down first, yet
    // A with id 0 precedes it.
    EXPECT_EQ(gone[0].id, 0);  // A
    EXPECT_EQ(gone[1].id, 7);  // START
    EXPECT_EQ(gone[1].device, 0);
    EXPECT_EQ(gone[2].get_type(), "deviceRemoved");
    // The other device's held button is its own.
    auto other = t.removed(4);
    ASSERT_EQ(other.size(), 2u);
    // Raw button 20 was delivered as 120, and its release uses the same shifted number.
    EXPECT_EQ(other[0].id, 120);
    EXPECT_EQ(other[0].device, 1);
    // A device added again under the same number starts with nothing held.
    t.added(5, true);
    // Device 5 takes over number 0, under which START and A were once held. Only deviceRemoved
    // comes back, so no held button has survived from the earlier device.
    EXPECT_EQ(t.removed(5).size(), 1u);
}
