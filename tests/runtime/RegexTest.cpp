/*
 * Exercises the regex wrapper: a match leaves its groups and position in the object for later
 * queries, while replace, split and map work on a whole input. Bad patterns and options throw on
 * construction.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Regex.h"

using runtime::Regex;

TEST(Regex, MatchAndGroups) {
    Regex url("^https?://([^/]+)(/.*)?$", "i");
    ASSERT_TRUE(url.match("HTTP://example.org/a"));
    EXPECT_EQ(url.matched(0), "HTTP://example.org/a");
    EXPECT_EQ(url.matched(1), "example.org");
    EXPECT_EQ(url.matched(2), "/a");
    // The pattern has two groups, so index 3 is an error, unlike group 2 below, which exists but
    // may be empty.
    EXPECT_THROW(url.matched(3), runtime::Error);
    ASSERT_TRUE(url.match("https://host"));
    EXPECT_EQ(url.matched(2), "");  // a group that took no part
    EXPECT_FALSE(url.match("ftp://x"));
    // The failed match discards the earlier result, so even group 0 throws.
    EXPECT_THROW(url.matched(0), runtime::Error);

    Regex word("b+");
    ASSERT_TRUE(word.match("aabbbcc"));
    EXPECT_EQ(word.matchedLeft(), "aa");
    EXPECT_EQ(word.matchedRight(), "cc");
    EXPECT_EQ(word.matchedPos(), std::make_pair(size_t(2), size_t(3)));
    ASSERT_TRUE(word.matchSub("b..b", 1));
    // The search starts at 1, but the position still counts from the start of the string.
    EXPECT_EQ(word.matchedPos().first, 3u);
    EXPECT_FALSE(word.matchSub("abc", 9));
}

TEST(Regex, SplitReplaceMapAndErrors) {
    struct Case {
        const char* pattern;
        const char* options;
        const char* input;
        const char* by;
        const char* replaced;
    };
    // Without "g" only the first match is replaced. "$$" yields one dollar sign, and "x*" matches
    // empty at all four positions of "abc".
    const Case cases[] = {
        {",", "g", "a,b,,c", "-", "a-b--c"},
        {",", "", "a,b,c", "-", "a-b,c"},
        {"(\\w+)@(\\w+)", "g", "x@y z@w", "$2@$1$$", "y@x$ w@z$"},
        {"x*", "g", "abc", "-", "-a-b-c-"},
        {"é", "g", "cafébé", "e", "cafebe"},
    };
    for (const auto& c : cases) {
        Regex r(c.pattern, c.options);
        EXPECT_EQ(r.replace(c.input, c.by), c.replaced) << c.pattern << " on " << c.input;
    }
    EXPECT_EQ(Regex(",", "g").split("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Regex(",").split("a,b,c"), (std::vector<std::string>{"a", "b,c"}));
    // Empty matches at either end add no empty pieces.
    EXPECT_EQ(Regex("\\s*", "g").split("ab"), (std::vector<std::string>{"a", "b"}));
    Regex digits("\\d+", "g");
    EXPECT_EQ(digits.map("a1b22", [](Regex& r) { return "<" + r.matched(0) + ">"; }), "a<1>b<22>");
    EXPECT_THROW(Regex("(unclosed"), runtime::Error);
    EXPECT_THROW(Regex("a", "q"), runtime::Error);
    EXPECT_FALSE(Regex("a").match(std::string("\xff\xfe a")));  // invalid UTF-8: no match, no fault
}
