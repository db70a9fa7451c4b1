#pragma once
#include <cstdint>

namespace tovrina::system::replay {

// One key of a recorded frame: its key code and its input state (recorded keys are 1 pressed or
// 2 just pressed).
class CodeValuePair {
public:
    int32_t code = 0;
    int32_t value = 0;

    CodeValuePair(int32_t code = 0, int32_t value = 0) : code(code), value(value) {}
};

}  // namespace tovrina::system::replay
