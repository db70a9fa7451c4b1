/*
 * Pins down how values share, compare and look up their contents.
 */
#include <gtest/gtest.h>

#include "runtime/Value.h"

using runtime::Value;

TEST(Value, ContainersAreSharedReferences) {
    Value a = Value::record();
    Value b = a;
    b.setField("hp", int32_t{5});
    EXPECT_EQ(a.field("hp").asInt(), 5);
    EXPECT_TRUE(a.identical(b));
    EXPECT_TRUE(a.field("missing").isNull());
}

TEST(Value, EqualityIsDeepAndNumbersCompareByValue) {
    Value a = Value::array({Value(int32_t{1}), Value("x")});
    // Integer 1 equals float 1.0 here, though the two arrays are separate objects.
    Value b = Value::array({Value(1.0), Value("x")});
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.identical(b));
    EXPECT_FALSE(a.equals(Value::array({Value(int32_t{1})})));
    // Index 7 of a two-element array reads as null instead of throwing.
    EXPECT_TRUE(a.at(7).isNull());
}
