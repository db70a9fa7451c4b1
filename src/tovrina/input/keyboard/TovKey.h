#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrina::input::keyboard {

// Key codes are plain 32-bit integers (any code, named or not, may be used where a key is
// expected); this class names them and converts between names and codes.
class TovKey {
public:
    static constexpr int32_t ANY = -2;
    static constexpr int32_t NONE = -1;
    static constexpr int32_t A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74, K = 75,
                             L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84, U = 85, V = 86,
                             W = 87, X = 88, Y = 89, Z = 90;
    static constexpr int32_t ZERO = 48, ONE = 49, TWO = 50, THREE = 51, FOUR = 52, FIVE = 53, SIX = 54, SEVEN = 55,
                             EIGHT = 56, NINE = 57;
    static constexpr int32_t PAGEUP = 33, PAGEDOWN = 34, HOME = 36, END = 35, INSERT = 45, ESCAPE = 27, MINUS = 189,
                             PLUS = 187, DELETE = 46, BACKSPACE = 8, LBRACKET = 219, RBRACKET = 221, BACKSLASH = 220,
                             CAPSLOCK = 20, SEMICOLON = 186, QUOTE = 222, ENTER = 13, SHIFT = 16, COMMA = 188,
                             PERIOD = 190, SLASH = 191, GRAVEACCENT = 192, CONTROL = 17, ALT = 18, SPACE = 32, UP = 38,
                             DOWN = 40, LEFT = 37, RIGHT = 39, TAB = 9, PRINTSCREEN = 301;
    static constexpr int32_t F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                             F10 = 121, F11 = 122, F12 = 123;
    static constexpr int32_t NUMPADZERO = 96, NUMPADONE = 97, NUMPADTWO = 98, NUMPADTHREE = 99, NUMPADFOUR = 100,
                             NUMPADFIVE = 101, NUMPADSIX = 102, NUMPADSEVEN = 103, NUMPADEIGHT = 104, NUMPADNINE = 105,
                             NUMPADMINUS = 109, NUMPADPLUS = 107, NUMPADPERIOD = 110, NUMPADMULTIPLY = 106;

    // Every named code except NONE, in declaration order (the order the keyboard creates its records in).
    static const std::vector<std::pair<std::string, int32_t>>& names();
    static const std::map<std::string, int32_t>& fromStringMap();
    static const std::map<int32_t, std::string>& toStringMap();

    // The code of a name, upper-casing ASCII letters first; NONE when the name is unknown.
    static int32_t fromString(const std::string& name);
    // The name of a code, or no text at all when the code has none.
    static std::optional<std::string> toString(int32_t code);
};

}  // namespace tovrina::input::keyboard
