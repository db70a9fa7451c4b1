#pragma once
#include <cstdint>

namespace tovrina::input {

// The state of an input record, held as a 32-bit integer: the two held states are the
// positive values, the two up states the others.
struct TovInputStatus {
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;
};

}  // namespace tovrina::input
