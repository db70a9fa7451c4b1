/*
 * Compares trace output, sink delivery and escaping with exact expected text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Trace.h"

TEST(Trace, OneLinePerCallWithSourceLineTextAndExtras) {
    testing::internal::CaptureStdout();
    runtime::trace("src/game/Battle.cpp", 12, "hit", {"3", "0.25"});
    // Without a path the position reads ?:0, so the 99 is dropped.
    runtime::trace("", 99, "no position");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Battle.cpp:12: hit,3,0.25\n?:0: no position\n");

    std::vector<std::string> lines;
    // The sink receives lines without the newline and holds a reference to lines, so it is unset
    // before lines goes away.
    runtime::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    runtime::trace("a/b.cpp", 1, "x");
    runtime::setTraceSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"b.cpp:1: x"}));
}

TEST(Trace, OutsideTextCannotStartALineOfItsOwn) {
    EXPECT_EQ(runtime::traceSafe("maps/a.tsx"), "maps/a.tsx");
    EXPECT_EQ(runtime::traceSafe("a\nMain.cpp:1: forged"), "a\\nMain.cpp:1: forged");
    // The explicit length 6 keeps the null byte and the z after it.
    EXPECT_EQ(runtime::traceSafe(std::string("\r\t\x01\x7F\0z", 6)), "\\r\\t\\x01\\x7F\\x00z");
    EXPECT_EQ(runtime::traceSafe("caf\xC3\xA9 \\ ok"), "caf\xC3\xA9 \\ ok");  // UTF-8 and backslashes stay
}
