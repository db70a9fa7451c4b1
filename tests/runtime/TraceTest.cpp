#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Trace.h"

TEST(Trace, OneLinePerCallWithSourceLineTextAndExtras) {
    testing::internal::CaptureStdout();
    runtime::trace("src/game/Battle.cpp", 12, "hit", {"3", "0.25"});
    runtime::trace("", 99, "no position");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Battle.cpp:12: hit,3,0.25\n?:0: no position\n");

    std::vector<std::string> lines;
    runtime::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    runtime::trace("a/b.cpp", 1, "x");
    runtime::setTraceSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"b.cpp:1: x"}));
}
