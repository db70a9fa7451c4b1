/*
 * Checks how the runtime turns numbers into text, and how its integer helpers handle fractions,
 * overflow, division by zero and ties.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"

using runtime::toString;

TEST(NumberFormat, FloatsFollowTheFifteenDigitRule) {
    struct Case {
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {16.0, "16"}, {0.25, "0.25"}, {0.5, "0.5"}, {-3.0, "-3"}, {1.0 / 3.0, "0.333333333333333"},
        {16.666666666666668, "16.6666666666667"}, {1e21, "1e+21"}, {0.0001, "0.0001"}, {0.00001, "1e-05"},
        {-0.0, "0"},
    };
    // clang-format on
    for (auto& c : cases) EXPECT_EQ(toString(c.value), c.text) << c.value;
}

TEST(NumberFormat, IntsArePlainDecimal) {
    EXPECT_EQ(toString(int32_t{-42}), "-42");
    EXPECT_EQ(toString(int32_t{2147483647}), "2147483647");
}

// Out-of-range values wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1, while -2147483649
// gains 2^32 and becomes 2147483647. NaN and infinity give 0.
TEST(Numbers, FloatToIntTruncatesAndWraps) {
    struct Case {
        double value;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {1.9, 1}, {-1.9, -1}, {2147483648.0, -2147483648}, {4294967297.0, 1}, {-2147483649.0, 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    // clang-format on
    for (auto& c : cases) EXPECT_EQ(runtime::toInt32(c.value), c.expected) << c.value;
    // The minimum is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(runtime::addInt32(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(runtime::divInt32(5, 0), 0);
    // The tie goes up to -2, where std::round would give -3.
    EXPECT_EQ(runtime::roundInt(-2.5), -2);
}
