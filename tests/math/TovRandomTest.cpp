/*
 * Checks the random generator by comparing it with fixed numbers or with a second generator
 * started from the same seed. The state after n steps depends only on the seed, so equal states
 * show how many steps an operation took even where its result is random. Call order on one
 * generator matters: each step moves the state, and floatNormal keeps a value for its next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "tovrina/math/TovRandom.h"

using tovrina::math::TovRandom;
using tovrina::util::TovColor;

namespace {
// Steps consumed by an operation, read from the state: a fresh generator with the same seed is
// stepped until it reaches the same state.
int stepsUsed(int32_t seed, const std::function<void(TovRandom&)>& op) {
    TovRandom r(seed);
    op(r);
    TovRandom probe(seed);
    // The probe starts where r started, so the count at the first match is the number of steps op
    // took. Comparing before stepping makes 0 a possible answer; -1 means no match within 99
    // steps.
    for (int n = 0; n < 100; ++n) {
        if (probe.internalSeed == r.internalSeed) return n;
        probe.generate();
    }
    return -1;
}
}  // namespace

TEST(TovRandom, SequenceForSeedOne) {
    TovRandom r(1);
    // A step multiplies the state by 48271 modulo 2147483647: 48271 * 48271 is 2330089441, and
    // subtracting the modulus once leaves 182605794.
    EXPECT_EQ(r.generate(), 48271);
    EXPECT_EQ(r.generate(), 182605794);
    EXPECT_EQ(r.generate(), 1291394886);
    EXPECT_EQ(r.get_initialSeed(), 1);
    EXPECT_EQ(r.get_currentSeed(), 1291394886);

    TovRandom i(1);
    EXPECT_EQ(i.int_(), 48271);
    TovRandom f(1);
    EXPECT_DOUBLE_EQ(f.float_(), 48271.0 / 2147483647);
    EXPECT_NEAR(TovRandom(1).float_(), 2.2477936e-5, 1e-12);
}

TEST(TovRandom, DiceForSeed42) {
    TovRandom r(42);
    std::vector<int32_t> rolls;
    for (int i = 0; i < 5; ++i) rolls.push_back(r.int_(1, 6));
    EXPECT_EQ(rolls, (std::vector<int32_t>{1, 4, 2, 3, 4}));
    TovRandom reversed(42);
    for (int32_t expected : rolls) EXPECT_EQ(reversed.int_(6, 1), expected);
}

TEST(TovRandom, SeedNormalisation) {
    struct Case {
        int32_t in, seed;
    };
    // Seeds are clamped to 1..2147483646, because a state of 0, or of the modulus 2147483647,
    // would give 0 on each later step. The lowest int32_t is written as a subtraction since
    // 2147483648 does not fit in an int.
    const Case cases[] = {{0, 1}, {-5, 1}, {-2147483647 - 1, 1}, {2147483647, 2147483646}, {77, 77}};
    for (const Case& c : cases) {
        TovRandom r(c.in);
        EXPECT_EQ(r.get_initialSeed(), c.seed) << c.in;
        EXPECT_EQ(r.get_currentSeed(), c.seed) << c.in;
    }
    TovRandom r(9);
    r.set_currentSeed(5);
    EXPECT_EQ(r.get_initialSeed(), 9);
    EXPECT_EQ(r.get_currentSeed(), 5);
    r.set_currentSeed(0);
    EXPECT_EQ(r.get_currentSeed(), 1);

    TovRandom unseeded;  // from the platform's source, always in range
    EXPECT_GE(unseeded.get_initialSeed(), 1);
    EXPECT_LE(unseeded.get_initialSeed(), 2147483646);
}

TEST(TovRandom, StepCounts) {
    struct Case {
        const char* name;
        std::function<void(TovRandom&)> op;
        int steps;
    };
    const std::vector<int32_t> exclude2{2};
    // A step more or less would shift what the generator gives afterwards, so the count is fixed
    // even where the outcome is certain: bool_(0) costs a step, equal bounds cost none. A colour
    // costs a step for each channel with room to vary. The minimum 0xFFFF0000 pins alpha and red
    // to 255 and grey reuses red, so nothing is drawn; 0x00FF0000 pins red alone and leaves three.
    const std::vector<Case> cases = {
        {"int(5,5)", [](TovRandom& r) { r.int_(5, 5); }, 0},
        {"int()", [](TovRandom& r) { r.int_(); }, 1},
        {"float(3,3)", [](TovRandom& r) { r.float_(3, 3); }, 0},
        {"bool(0)", [](TovRandom& r) { EXPECT_FALSE(r.bool_(0)); }, 1},
        {"bool(100)", [](TovRandom& r) { EXPECT_TRUE(r.bool_(100)); }, 1},
        {"sign(0)", [](TovRandom& r) { EXPECT_EQ(r.sign(0), -1); }, 1},
        {"weightedPick([0,0])",
         [](TovRandom& r) {
             EXPECT_EQ(r.weightedPick({0, 0}), 0);
         },
         0},
        {"weightedPick([1,3])",
         [](TovRandom& r) {
             r.weightedPick({1, 3});
         },
         1},
        {"color()", [](TovRandom& r) { r.color(); }, 4},
        {"color(alpha 255)", [](TovRandom& r) { EXPECT_EQ(r.color(std::nullopt, std::nullopt, 255).get_alpha(), 255); },
         3},
        {"color(min red 255, grey)",
         [](TovRandom& r) { r.color(TovColor(static_cast<int32_t>(0xFFFF0000u)), std::nullopt, std::nullopt, true); },
         0},
        {"color(min 0x00FF0000)", [](TovRandom& r) { r.color(TovColor(0x00FF0000)); }, 3},
        {"floatNormal x2",
         [](TovRandom& r) {
             r.floatNormal();
             r.floatNormal();
         },
         2},
        {"floatNormal x3",
         [](TovRandom& r) {
             r.floatNormal();
             r.floatNormal();
             r.floatNormal();
         },
         4},
        {"getObject([])", [](TovRandom& r) { EXPECT_EQ(r.getObject(std::vector<std::shared_ptr<int>>{}), nullptr); },
         0},
        {"getObject([a,b])",
         [](TovRandom& r) {
             r.getObject(std::vector<int>{1, 2});
         },
         1},
        {"getObject(zero weights)",
         [](TovRandom& r) {
             const std::vector<double> zeros{0, 0};
             EXPECT_EQ(r.getObject(std::vector<int>{1, 2}, &zeros), 1);
         },
         0},
        {"int(1,6)", [](TovRandom& r) { r.int_(1, 6); }, 1},
        {"float(-2,5)", [](TovRandom& r) { r.float_(-2, 5); }, 1},
        {"sign(100)", [](TovRandom& r) { EXPECT_EQ(r.sign(100), 1); }, 1},
        {"color(min, max)", [](TovRandom& r) { r.color(TovColor(0x10203040), TovColor(0x50607080)); }, 4},
        {"color(min == max)",
         [](TovRandom& r) { EXPECT_EQ(r.color(TovColor(0x11223344), TovColor(0x11223344)), 0x11223344); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(stepsUsed(7, c.op), c.steps) << c.name;

    // color(greyScale) without bounds still draws three independent channels and alpha.
    EXPECT_EQ(stepsUsed(7, [](TovRandom& r) { r.color(std::nullopt, std::nullopt, std::nullopt, true); }), 4);
}

TEST(TovRandom, ExcludesCostOneStepPerAttempt) {
    const std::vector<int32_t> excludes{2};
    for (int32_t seed : {1, 42, 12345, 999}) {
        TovRandom r(seed);
        TovRandom shadow(seed);
        // The shadow does by hand what the exclusion does: draw from the full range and throw away
        // a 2. Equal states at the end show that each rejected draw cost one step and nothing else
        // did.
        for (int i = 0; i < 50; ++i) {
            int32_t v = r.int_(1, 3, &excludes);
            EXPECT_NE(v, 2);
            int attempts = 0;
            int32_t drawn;
            do {
                drawn = shadow.int_(1, 3);
                ++attempts;
            } while (drawn == 2);
            EXPECT_EQ(v, drawn);
        }
        EXPECT_EQ(r.internalSeed, shadow.internalSeed);
    }
}

TEST(TovRandom, EveryValueExcludedEndsInsteadOfLooping) {
    TovRandom r(5);
    const std::vector<int32_t> all{1, 2, 3};
    // Redrawing could never succeed here, so the lower bound comes back although it is excluded
    // itself.
    EXPECT_EQ(r.int_(1, 3, &all), 1);
    EXPECT_EQ(r.get_currentSeed(), 5);  // no step
    // A width that wraps around 32 bits to 0 leaves only min to draw.
    const std::vector<int32_t> lowest{-2147483647 - 1};
    EXPECT_EQ(r.int_(-2147483647 - 1, 2147483647, &lowest), -2147483647 - 1);
    // Wrapped to -2: the reachable values are min - 2 and min - 1.
    const std::vector<int32_t> two{2147483646, 2147483647};
    // 2147483645 + 2147483648 + 1 is 4294967294, or -2 as a signed 32-bit number. Below min the
    // values wrap to 2147483646 and 2147483647, both excluded, so min is returned.
    EXPECT_EQ(r.int_(-2147483647 - 1, 2147483645, &two), -2147483647 - 1);
    EXPECT_EQ(r.get_currentSeed(), 5);
    const std::vector<double> both{2.0};
    EXPECT_EQ(r.float_(2, 2, &both), 2);  // equal bounds: no draw at all
}

TEST(TovRandom, FloatSwapsBoundsAndStaysWithin) {
    TovRandom a(3), b(3);
    EXPECT_DOUBLE_EQ(a.float_(1, 0), b.float_(0, 1));
    TovRandom r(11);
    for (int i = 0; i < 200; ++i) {
        double v = r.float_(-2, 5);
        EXPECT_GT(v, -2);
        EXPECT_LT(v, 5);
    }
}

TEST(TovRandom, PicksAndObjects) {
    TovRandom r(2024);
    int ones = 0;
    for (int i = 0; i < 4000; ++i) ones += r.weightedPick({1, 3}) == 1;
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);

    std::vector<int> objects{10, 20, 30, 40, 50};
    for (int i = 0; i < 100; ++i) {
        int v = r.getObject(objects, nullptr, 2, 3);
        EXPECT_TRUE(v == 30 || v == 40) << v;
    }
    // Without given weights getObject fills this static array with a 1 for each candidate; the two
    // entries are left from the last pick between indices 2 and 3.
    EXPECT_EQ(TovRandom::_arrayFloatHelper, (std::vector<double>{1, 1}));
    // Reversed and out-of-range indices are clamped into the array.
    for (int i = 0; i < 50; ++i) {
        int v = r.getObject(objects, nullptr, 9, -4);
        EXPECT_GE(v, 10);
    }
}

TEST(TovRandom, FloatNormalCachesTheSecondValue) {
    // The first call draws two steps (an angle and a radius) and gives the cosine side of the pair;
    // the second gives the sine side without a step; the third draws a new pair.
    TovRandom r(99), twin(99);
    // The twin supplies the fractions in the order floatNormal uses them, angle first. The
    // logarithm takes 1 - u2, which stays above 0 because u2 is below 1.
    const double u1 = twin.generate() / TovRandom::MODULUS, u2 = twin.generate() / TovRandom::MODULUS;
    const double theta = u1 * 2 * std::numbers::pi, rho = std::sqrt(-2 * std::log(1 - u2));
    EXPECT_DOUBLE_EQ(r.floatNormal(10, 2), 10 + rho * 2 * std::cos(theta));
    EXPECT_EQ(r.get_currentSeed(), twin.get_currentSeed());
    EXPECT_DOUBLE_EQ(r.floatNormal(10, 2), 10 + 2 * rho * std::sin(theta));
    EXPECT_EQ(r.get_currentSeed(), twin.get_currentSeed());
    r.floatNormal(10, 2);
    twin.generate();
    twin.generate();
    EXPECT_EQ(r.get_currentSeed(), twin.get_currentSeed());
}

TEST(TovRandom, StepMatchesTheDoubleRemainder) {
    // Even from the largest state the product is about 1.04e14, far below 2^53, so it is exact as
    // a double and the remainders can be compared for equality. The first step gives 2147483647 -
    // 48271 = 2147435376.
    TovRandom r(2147483646);
    for (int i = 0; i < 20000; ++i) {
        double before = r.internalSeed;
        EXPECT_EQ(r.generate(), std::fmod(before * 48271.0, 2147483647.0));
    }
    r.internalSeed = NAN;  // a state written from outside: no undefined conversion
    EXPECT_TRUE(std::isnan(r.generate()));
    EXPECT_EQ(r.get_currentSeed(), 0);
}
