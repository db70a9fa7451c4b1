#pragma once
#include <cstdint>

namespace tovrina::system::replay {

// The mouse in a recorded frame: its global screen position, the left button's state and the wheel.
class MouseRecord {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
    int32_t wheel = 0;

    MouseRecord(int32_t x = 0, int32_t y = 0, int32_t button = 0, int32_t wheel = 0)
        : x(x), y(y), button(button), wheel(wheel) {}
};

}  // namespace tovrina::system::replay
