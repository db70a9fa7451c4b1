/*
 * Checks text formatting and parsing, value ranges, array helpers and sort comparators by
 * comparing results with fixed expectations. Debug strings are built from pooled label-value
 * pairs, which the formatter puts back once it has read them. Two pieces of shared state matter:
 * the pair pool, cleared before it is counted, and the global debugger, whose precision controls
 * rounding and which is restored after use. The array helpers change the array they are given, so
 * later checks in a test depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovArrayUtil.h"
#include "tovrina/util/TovAxes.h"
#include "tovrina/util/TovSort.h"
#include "tovrina/util/TovStringUtil.h"
#include "tovrina/util/helpers/TovRange.h"

using tovrina::util::LabelValuePair;
using tovrina::util::TovArrayUtil;
using tovrina::util::TovSort;
using tovrina::util::TovStringUtil;
using tovrina::util::helpers::TovRange;

TEST(TovStringUtil, DebugStringRoundsAndReturnsPairs) {
    auto& pool = LabelValuePair::get_pool();
    pool.clear();
    // x and y are held here so that the pairs can still be inspected after the formatter has put
    // them back and cleared them.
    auto x = LabelValuePair::weak("x", 1);
    auto y = LabelValuePair::weak("y", 2.34567);
    EXPECT_EQ(TovStringUtil::getDebugString({x, y}), "(x: 1 | y: 2.346)");
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_TRUE(x->value.isNull());

    EXPECT_EQ(TovStringUtil::getDebugString({LabelValuePair::weak("name", "Rudo"), LabelValuePair::weak("n", nullptr),
                                             LabelValuePair::weak("b", true)}),
              "(name: Rudo | n: null | b: true)");
    EXPECT_EQ(TovStringUtil::getDebugString({}), ")");
    // Two of the three pairs came from the pool and one had to be created, so the count grows from
    // 2 to 3.
    EXPECT_EQ(pool.get_length(), 3);  // pairs were reused, not allocated
}

TEST(TovStringUtil, DebugStringFollowsTheDebuggerPrecision) {
    // The debugger is global, so it is saved and put back at the end. The check between is an
    // EXPECT, which lets the restore run even when the text differs; an ASSERT would leave the
    // function early.
    auto saved = tovrina::TovG::debugger;
    tovrina::TovG::debugger = std::make_shared<tovrina::system::frontEnds::DebuggerFrontEnd>();
    tovrina::TovG::debugger->precision = 1;
    EXPECT_EQ(TovStringUtil::getDebugString({LabelValuePair::weak("y", 2.34567)}), "(y: 2.3)");
    tovrina::TovG::debugger = saved;
}

TEST(TovRange, ConstructionEqualityAndText) {
    // One argument sets both ends, in the constructor and in set alike: set(2) turns 5..9 into a
    // range that ends at 2.
    TovRange<int> single(5);
    EXPECT_EQ(single.start, 5);
    EXPECT_EQ(single.end, 5);
    EXPECT_FALSE(single.active);
    TovRange<int> span(5, 9);
    EXPECT_EQ(span.end, 9);
    span.set(2);
    EXPECT_EQ(span.end, 2);

    TovRange<runtime::Value> a(runtime::Value(1), runtime::Value(2));
    TovRange<runtime::Value> b(runtime::Value(1), runtime::Value(2.0));
    TovRange<runtime::Value> d(runtime::Value(1), runtime::Value(3));
    // Values are compared by number, not by stored kind, so the integer 2 equals the
    // floating-point 2.0.
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equals(d));
    EXPECT_EQ(TovRange<int>(3, 7).toString(), "(start: 3 | end: 7)");
}

TEST(TovStringUtil, Money) {
    struct Case {
        double amount;
        bool decimals, english;
        const char* expected;
    };
    // Cents are cut, not rounded: 0.29 * 100 is 28.999... in binary, which gives 28. Inner groups
    // keep their zeros, as in 1,002,003, and -0.5 keeps its minus sign although its whole part is
    // 0. The third field swaps the roles of comma and dot. NaN prints as zero, and 1e12, which
    // does not fit in 32 bits, gives 0 and not a wrapped number.
    const Case cases[] = {{1234567.891, true, true, "1,234,567.89"},
                          {1234567.891, true, false, "1.234.567,89"},
                          {1000, true, true, "1,000.00"},
                          {0.05, true, true, "0.05"},
                          {-1234.5, true, true, "-1,234.50"},
                          {12, false, true, "12"},
                          {0, true, true, "0.00"},
                          {0.29, true, true, "0.28"},
                          {1000000, false, true, "1,000,000"},
                          {-0.5, true, true, "-0.50"},
                          {1002003, false, true, "1,002,003"},
                          {NAN, true, true, "0.00"},
                          {1e12, false, true, "0"}};
    for (const Case& c : cases) EXPECT_EQ(TovStringUtil::formatMoney(c.amount, c.decimals, c.english), c.expected);
}

TEST(TovStringUtil, TimeTicksAndBytes) {
    EXPECT_EQ(TovStringUtil::formatTime(65), "1:05");
    // There is no hour field, so minutes keep counting past 59.
    EXPECT_EQ(TovStringUtil::formatTime(7200), "120:00");
    EXPECT_EQ(TovStringUtil::formatTime(5.07, true), "0:05.07");
    // Without the fraction the seconds are cut, so 59.999 does not carry over to 1:00.
    EXPECT_EQ(TovStringUtil::formatTime(59.999), "0:59");
    EXPECT_EQ(TovStringUtil::formatTime(600, true), "10:00.00");
    EXPECT_EQ(TovStringUtil::formatTicks(0, 1500), "1.5s");
    // The distance between the two ticks is used, so their order does not matter: 2000 to 0 is
    // still 2s.
    EXPECT_EQ(TovStringUtil::formatTicks(2000, 0), "2s");
    // Units change at 1024, not 1000, so 1000 and 1023 stay in bytes while 1025 at precision 0
    // becomes 1kB. PB is the last unit: 2^60 bytes print as 1024PB, and infinity must stop there
    // too instead of dividing without end.
    struct Case {
        double bytes;
        int precision;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {{1536, 2, "1.5kB"},  {1000, 2, "1000Bytes"}, {1048576, 2, "1MB"},
                          {1023, 2, "1023Bytes"}, {1025, 0, "1kB"},     {1.5 * 1099511627776.0 * 1024, 2, "1.5PB"},
                          {1099511627776.0 * 1048576, 2, "1024PB"},
                          {INFINITY, 2, "0PB"}};
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(TovStringUtil::formatBytes(c.bytes, c.precision), c.expected) << c.bytes;
}

TEST(TovStringUtil, ArraysAndMaps) {
    EXPECT_EQ(TovStringUtil::formatArray(nullptr), "");
    runtime::Array empty;
    EXPECT_EQ(TovStringUtil::formatArray(&empty), "");
    runtime::Array mixed{runtime::Value(1), runtime::Value("a"), runtime::Value()};
    EXPECT_EQ(TovStringUtil::formatArray(&mixed), "1, a, null");
    std::vector<std::shared_ptr<tovrina::math::TovPoint>> points{tovrina::math::TovPoint::get(1, 2), nullptr};
    EXPECT_EQ(TovStringUtil::formatArray(&points), "(x: 1 | y: 2), null");  // objects through their toString
    runtime::StringMap map{{"a", runtime::Value(1)}, {"b", runtime::Value(2)}};
    // The map's keys are joined and its values are left out.
    EXPECT_EQ(TovStringUtil::formatStringMap(map), "a, b");
    EXPECT_EQ(TovStringUtil::formatStringMap({}), "");
}

TEST(TovStringUtil, MarkupAndDomains) {
    EXPECT_EQ(TovStringUtil::htmlFormat("Hi"), "<font size='12' color='#FFFFFF'>Hi</font>");
    // A colour without the leading # gets one. The font tag is innermost, then bold, italic and
    // underline, each wrapped around the text built so far.
    EXPECT_EQ(TovStringUtil::htmlFormat("Hi", 12, std::string("FFFFFF"), true, false, true),
              "<u><b><font size='12' color='#FFFFFF'>Hi</font></b></u>");
    EXPECT_EQ(TovStringUtil::htmlFormat("Hi", 8, std::nullopt, true, true, true),
              "<u><i><b><font size='8' color='#FFFFFF'>Hi</font></b></i></u>");
    struct Case {
        const char* url;
        const char* domain;
    };
    // Scheme, port and path are dropped and the last two labels of the host are kept, so a.b.c.d
    // becomes c.d. A host with one label stays whole, and a file address counts as local.
    const Case cases[] = {{"http://sub.name.tld/path", "name.tld"},
                          {"https://name.tld:8080/x", "name.tld"},
                          {"http://localhost/", "localhost"},
                          {"file:///home/x", "local"},
                          {"http://a.b.c.d/", "c.d"}};
    for (const Case& c : cases) EXPECT_EQ(TovStringUtil::getDomain(c.url), c.domain) << c.url;
}

TEST(TovStringUtil, NumberListsAndCSV) {
    // Hexadecimal and leading spaces are accepted, and an entry that is no number becomes 0, so
    // positions in the list are kept. An empty or missing text gives no list at all, which differs
    // from an empty list.
    auto ints = TovStringUtil::toIntArray(std::string("1,0x10, 7,x"));
    ASSERT_TRUE(ints);
    EXPECT_EQ(*ints, (std::vector<int32_t>{1, 16, 7, 0}));
    EXPECT_FALSE(TovStringUtil::toIntArray(std::string("")));
    EXPECT_FALSE(TovStringUtil::toIntArray(std::nullopt));
    // Values wrap to 32 bits: 0xFFFFFFFF becomes -1, and 4294967297 is 2^32 + 1, so it becomes 1.
    auto wrapped = TovStringUtil::toIntArray(std::string("-3,0xFFFFFFFF,4294967297"));
    EXPECT_EQ(*wrapped, (std::vector<int32_t>{-3, -1, 1}));

    // Parsing stops at the first character that does not fit, so .5kg gives 0.5. An entry with no
    // number gives NaN here, where the integer list gives 0. Values too large or too small become
    // infinity or 0.
    auto floats = TovStringUtil::toFloatArray(std::string(" 1.5,-2e3,x,.5kg,1e999,1e-999"));
    ASSERT_TRUE(floats);
    ASSERT_EQ(floats->size(), 6u);
    EXPECT_EQ((*floats)[0], 1.5);
    EXPECT_EQ((*floats)[1], -2000);
    EXPECT_TRUE(std::isnan((*floats)[2]));
    EXPECT_EQ((*floats)[3], 0.5);
    EXPECT_EQ((*floats)[4], INFINITY);
    EXPECT_EQ((*floats)[5], 0);

    EXPECT_EQ(TovStringUtil::arrayToCSV({0, 1, 2, 3, 4, 5}, 3), "0, 1, 2\n3, 4, 5");
    // Inverting swaps 0 and 1 and leaves other values alone, so the 2 survives.
    EXPECT_EQ(TovStringUtil::arrayToCSV({1, 0, 2, 0}, 2, true), "0, 1\n2, 1");
    // Only full rows are written: 5 values at width 2 make 2 rows, and the last value is dropped.
    EXPECT_EQ(TovStringUtil::arrayToCSV({1, 2, 3, 4, 5}, 2), "1, 2\n3, 4");
    EXPECT_EQ(TovStringUtil::arrayToCSV({1, 2}, 0), "");
    EXPECT_EQ(TovStringUtil::arrayToCSV({1, 2}, -1), "");
}

TEST(TovStringUtil, SmallEdits) {
    EXPECT_EQ(TovStringUtil::insert("abc", 1, "X"), "aXbc");
    // A position past the end is moved to the end.
    EXPECT_EQ(TovStringUtil::insert("abc", 99, "X"), "abcX");
    // All occurrences go: both "an" pairs are cut from b-an-an-a.
    EXPECT_EQ(TovStringUtil::remove("banana", "an"), "ba");
    EXPECT_EQ(TovStringUtil::remove("banana", ""), "banana");
    EXPECT_TRUE(TovStringUtil::contains("abc", "bc"));
    EXPECT_FALSE(TovStringUtil::contains("abc", "x"));
    EXPECT_EQ(TovStringUtil::filterDigits("a1b2-3.4"), "1234");
    EXPECT_TRUE(TovStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(TovStringUtil::isNullOrEmpty(std::string()));
    EXPECT_FALSE(TovStringUtil::isNullOrEmpty(std::string(" ")));

    std::vector<std::string> names{"b", "A", "a", "C", "ab"};
    TovStringUtil::sortAlphabetically(names);
    // Letter case is ignored, so A and a compare as equal and either order is accepted.
    EXPECT_TRUE((names[0] == "A" && names[1] == "a") || (names[0] == "a" && names[1] == "A"));
    EXPECT_EQ(names[2], "ab");
    EXPECT_EQ(names[3], "b");
    EXPECT_EQ(names[4], "C");
}

TEST(TovStringUtil, SameClassName) {
    auto p = tovrina::math::TovPoint::get();
    auto q = std::make_shared<tovrina::math::TovPoint>();
    auto r = std::make_shared<tovrina::math::TovRect>();
    EXPECT_TRUE(TovStringUtil::sameClassName(p, q));
    EXPECT_FALSE(TovStringUtil::sameClassName(p, r));
    std::shared_ptr<tovrina::math::TovPoint> none;
    EXPECT_FALSE(TovStringUtil::sameClassName(none, q));
    // Two nulls match even though their pointer types differ; one null against an object does not.
    EXPECT_TRUE(TovStringUtil::sameClassName(none, std::shared_ptr<tovrina::math::TovRect>()));
    p->put();
}

TEST(TovArrayUtil, Operations) {
    std::vector<int> a{1, 2, 3, 4};
    // setLength can shorten but not grow: 6 is more than the 4 elements and -1 is negative, so
    // both calls change nothing.
    TovArrayUtil::setLength(a, 6);
    TovArrayUtil::setLength(a, -1);
    EXPECT_EQ(a.size(), 4u);
    TovArrayUtil::setLength(a, 2);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));

    auto ea = std::make_shared<int>(1), eb = std::make_shared<int>(2), ec = std::make_shared<int>(3),
         ed = std::make_shared<int>(4), other = std::make_shared<int>(2);
    std::vector<std::shared_ptr<int>> objs{ea, eb, ec, ed};
    TovArrayUtil::fastSplice(objs, other);  // equal value, different object: not found
    EXPECT_EQ(objs.size(), 4u);
    // The last element moves into the gap, so order is not kept: ed takes the place of eb, and ec
    // becomes the last.
    TovArrayUtil::fastSplice(objs, eb);
    EXPECT_EQ(objs, (std::vector<std::shared_ptr<int>>{ea, ed, ec}));
    TovArrayUtil::fastSplice(objs, ec);
    EXPECT_EQ(objs, (std::vector<std::shared_ptr<int>>{ea, ed}));
    TovArrayUtil::swapAndPop(objs, 7);  // out of range: no change
    EXPECT_EQ(objs.size(), 2u);

    EXPECT_EQ(TovArrayUtil::flatten2DArray(std::vector<std::vector<int>>{{1, 2}, {}, {3}}),
              (std::vector<int>{1, 2, 3}));

    auto inner = runtime::Value::array({runtime::Value(1), runtime::Value(2)});
    runtime::Array outer{inner, runtime::Value(3)};
    // inner shares its storage with the element in outer, so a change made through outer would
    // show here. Without the second argument nested arrays keep their contents; with true they are
    // emptied as well.
    TovArrayUtil::clearArray(&outer);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(inner.length(), 2u);
    runtime::Array outer2{inner, runtime::Value(3)};
    TovArrayUtil::clearArray(&outer2, true);
    EXPECT_EQ(inner.length(), 0u);
    // An array that holds itself, and two that hold each other: the recursion ends.
    auto self = runtime::Value::array({runtime::Value(1)});
    // After the two additions self holds 1, itself and mutual, and mutual holds self. A walk that
    // entered nested arrays while they were still full would go round forever.
    self.arrayPtr()->push_back(self);
    auto mutual = runtime::Value::array({self});
    self.arrayPtr()->push_back(mutual);
    runtime::Array holder{self};
    TovArrayUtil::clearArray(&holder, true);
    EXPECT_EQ(self.length(), 0u);
    EXPECT_EQ(mutual.length(), 0u);

    std::vector<int> x{1, 2}, y{1, 2}, z{1, 2, 3}, e;
    EXPECT_TRUE(TovArrayUtil::equals(&x, &y));
    EXPECT_FALSE(TovArrayUtil::equals(&x, &z));
    // The element type is written out because nullptr gives the template nothing to deduce it
    // from. Two nulls are equal, but an empty array is not equal to null.
    EXPECT_TRUE(TovArrayUtil::equals<int>(nullptr, nullptr));
    EXPECT_FALSE(TovArrayUtil::equals<int>(&e, nullptr));
    EXPECT_EQ(TovArrayUtil::last<std::shared_ptr<int>>(nullptr), nullptr);
    std::vector<std::shared_ptr<int>> none;
    EXPECT_EQ(TovArrayUtil::last(&none), nullptr);
    EXPECT_TRUE(TovArrayUtil::contains(x, 2));
}

TEST(TovSort, Comparators) {
    // The order constant is the result when the first value is smaller, and its negative when it
    // is larger. NaN is neither smaller nor larger than 3, so that comparison falls through to 0.
    EXPECT_EQ(TovSort::byValues(TovSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(TovSort::byValues(TovSort::ASCENDING, 2, 1), 1);
    EXPECT_EQ(TovSort::byValues(TovSort::DESCENDING, 1, 2), 1);
    EXPECT_EQ(TovSort::byValues(TovSort::ASCENDING, 3, 3), 0);
    EXPECT_EQ(TovSort::byValues(TovSort::ASCENDING, NAN, 3), 0);
    auto low = std::make_shared<tovrina::math::TovPoint>(0, 1);
    auto high = std::make_shared<tovrina::math::TovPoint>(0, 5);
    EXPECT_EQ(TovSort::byY(TovSort::ASCENDING, low, high), -1);
    EXPECT_EQ(tovrina::util::toString(tovrina::util::TovAxes::XY), "TovAxes.XY");
}
