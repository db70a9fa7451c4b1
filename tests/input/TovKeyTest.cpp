/*
 * Checks the two-way lookup between key names and numeric codes, where an unmatched name gives -1
 * and an unmatched code an empty optional.
 */
#include <gtest/gtest.h>

#include "tovrina/input/keyboard/TovKey.h"

using tovrina::input::keyboard::TovKey;

TEST(TovKey, FromStringIgnoresAsciiCase) {
    // NONE, the empty name and an unknown name share the answer -1, so a caller cannot tell them
    // apart by the result.
    struct Case {
        const char* name;
        int32_t code;
    } cases[] = {{"LEFT", 37},  {"left", 37},        {"Left", 37},  {"f4", 115}, {"NumPadZero", 96},
                 {"ANY", -2},   {"NONE", -1},        {"", -1},      {"F13", -1}, {"PRINTSCREEN", 301},
                 {"plus", 187}, {"numpadplus", 107}, {"minus", 189}};
    for (auto& c : cases) EXPECT_EQ(TovKey::fromString(c.name), c.code) << c.name;
}

TEST(TovKey, ToStringNamesOnlyMappedCodes) {
    EXPECT_EQ(TovKey::toString(65), "A");
    EXPECT_EQ(TovKey::toString(-2), "ANY");
    EXPECT_FALSE(TovKey::toString(-1).has_value());
    EXPECT_FALSE(TovKey::toString(255).has_value());
}

TEST(TovKey, MapsAreExactInversesOverEveryName) {
    EXPECT_EQ(TovKey::fromStringMap().size(), 94u);
    EXPECT_EQ(TovKey::toStringMap().size(), 94u);
    EXPECT_EQ(TovKey::fromStringMap().count("NONE"), 0u);
    EXPECT_EQ(TovKey::toStringMap().count(-1), 0u);
    for (auto& [name, code] : TovKey::fromStringMap()) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Going in with the lowered name shows that the stored spelling comes back, and the return
        // trip from the code shows that no two names share one.
        EXPECT_EQ(TovKey::toString(TovKey::fromString(lower)), name);
        EXPECT_EQ(TovKey::fromString(*TovKey::toString(code)), code);
    }
}
