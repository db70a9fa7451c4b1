#pragma once
#include <cstdint>

namespace tovrina::system::replay {

// The mouse in one recorded frame: its global screen position in whole logical-screen pixels, the
// left button's input state (-1 just released, 0 released, 1 pressed, 2 just pressed) and the wheel's
// value for that frame. Set once, by the constructor.
class MouseRecord {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
    int32_t wheel = 0;

    MouseRecord(int32_t x, int32_t y, int32_t button, int32_t wheel) : x(x), y(y), button(button), wheel(wheel) {}
};

}  // namespace tovrina::system::replay
