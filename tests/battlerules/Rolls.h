#pragma once
// Rigging the engine's generator: the first seed whose next draws are the ones a test needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

namespace rolls {

// Seeds the engine's generator with the first seed whose next draws satisfy `wanted` (called with a
// copy of the generator), so that the code under test meets exactly those draws.
inline void rig(const std::function<bool(tovrina::math::TovRandom&)>& wanted) {
    auto& random = *tovrina::TovG::random;
    for (int32_t seed = 1; seed < 1000000; ++seed) {
        random.set_currentSeed(seed);
        tovrina::math::TovRandom copy = random;
        if (wanted(copy)) {
            random.set_currentSeed(seed);
            return;
        }
    }
    FAIL() << "no seed gives the draws asked for";
}

// The next rolls of 1 to 10 are `rolls`, in order.
inline void rigRolls(std::vector<int> rolls) {
    rig([rolls](tovrina::math::TovRandom& r) {
        return std::all_of(rolls.begin(), rolls.end(), [&](int roll) { return r.int_(1, 10) == roll; });
    });
}

}  // namespace rolls
