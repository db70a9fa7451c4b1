// The game data: read once for the whole run, tables by row and column, and the JSON reader under
// it with what a hostile text can do to it.
#include <gtest/gtest.h>

#include <string>

#include "game/Equipment.h"
#include "game/GameData.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "support/ShellGame.h"

namespace {

// Adds nothing to the shell game but a suite name. The Json tests further down do without it,
// since the parser needs only a string.
struct GameDataTest : testsupport::ShellGame {};

}  // namespace

// The count is compared before and after many reads, so it does not matter how often the data was
// parsed by tests that ran earlier.
TEST_F(GameDataTest, IsParsedOnceHowEverManyRecordsReadIt) {
    // Forces the first parse before the count is taken; otherwise the first record made below
    // could raise it.
    GameData::get();
    const int parsed = GameData::parseCount();
    for (int id = 1; id <= 14; ++id) Equipment::create(id);
    GameData::row("enemies", 13);
    EXPECT_EQ(GameData::parseCount(), parsed);
}

// Each named column is the one the table's title row gives that title.
TEST_F(GameDataTest, NamedColumnsCarryTheTitlesOfRowZero) {
    using E = GameData::EnemyColumn;
    using Q = GameData::EquipmentColumn;
    using S = GameData::SpellColumn;
    // Pairs each named column with the title expected in row 0, so a column moved in the data or
    // in the enum shows up as a mismatch.
    const struct {
        const char* table;
        int column;
        const char* title;
    } columns[] = {
        {"enemies", E::NAME, "Name"},
        {"enemies", E::HEALTH, "Health"},
        {"enemies", E::ATTACK, "Attack"},
        {"enemies", E::DEFENCE, "Defence"},
        {"enemies", E::INTELLIGENCE, "Intelligence (How hard the ai is to fight, 1-10)"},
        {"enemies", E::EXPERIENCE, "Experience"},
        {"enemies", E::ACCURACY, "Accuracy"},
        {"enemies", E::WEAK_TO, "Weak to Element"},
        {"enemies", E::RESISTS, "Resists Element"},
        {"enemies", E::USE_NAME, "Use Name (Bool)"},
        {"enemies", E::SPELL_RESISTANCE, "Spell Resistence Chance (1-10)"},
        {"enemies", E::SPELL_COUNT, "Number of Spells"},
        {"enemies", E::FIRST_SPELL, "From here on out are spell IDs"},
        {"equipment", Q::DEFENCE, "Defence Modifier"},
        {"equipment", Q::ATTACK, "Attack Modifier"},
        {"equipment", Q::MP, "MP Modifier"},
        {"equipment", Q::HP, "HP Modifier"},
        {"equipment", Q::MAGIC_ATTACK, "Magic Attack Modifier"},
        {"equipment", Q::TYPE, "Type (0:Defence 1:Offense)"},
        {"spell", S::ADD_HP, "Add HP"},
        {"spell", S::ADD_MP, "Add MP"},
        {"spell", S::ADD_ENEMY_HP, "Add Enemy HP"},
        {"spell", S::ELEMENT, "Elemental Type"},
        {"spell", S::STATUS, "Status Effect"},
        {"spell", S::DESCRIPTION, "Description"},
    };
    for (const auto& c : columns)
        EXPECT_EQ(GameData::cellText(GameData::row(c.table, 0), c.column), c.title) << c.table << " " << c.column;
}

// The row count includes the title row, so 15 rows give entries 1 to 14.
TEST_F(GameDataTest, RowsAndCellsByPosition) {
    EXPECT_EQ(GameData::rows("equipment"), 15);
    EXPECT_FALSE(GameData::isEntry("equipment", 0));  // the title row
    EXPECT_TRUE(GameData::isEntry("equipment", 14));
    EXPECT_FALSE(GameData::isEntry("equipment", 15));
    const auto& morvath = GameData::row("enemies", 13);
    EXPECT_EQ(GameData::cellText(morvath, 0), "Morvath");
    EXPECT_EQ(GameData::cellText(morvath, 10), "false");
    EXPECT_EQ(GameData::cellInt(morvath, 1), 3360);
    // The same cell can be read both ways: a number asked for as text comes back as its digits.
    EXPECT_EQ(GameData::cellText(morvath, 1), "3360");
    // Past the end of a row: 0 or empty text; rows outside a table are null.
    EXPECT_EQ(GameData::cellInt(GameData::row("enemies", 3), 13), 0);
    EXPECT_EQ(GameData::cellText(GameData::row("enemies", 3), 40), "");
    EXPECT_TRUE(GameData::row("spell", 13).isNull());
    EXPECT_TRUE(GameData::row("spell", -1).isNull());
}

// The value changed lies three arrays deep. A copy of the outer array alone would share the inner
// ones, and the shared data would then read 99 where 4 is expected.
TEST_F(GameDataTest, TheNewGameRecordIsACopyTheSaveCanChange) {
    runtime::Value record = GameData::newGameRecord();
    record.arrayPtr()->at(6).arrayPtr()->at(0).arrayPtr()->at(0) = runtime::Value(99);
    EXPECT_EQ(GameData::member("save").at(6).at(0).at(0).asInt(), 4);
    EXPECT_EQ(GameData::newGameRecord().at(6).at(1).length(), 11u);
}

TEST(Json, ReadsEveryKindInOrder) {
    runtime::Value v = runtime::Json::parse(
        R"({"b": true, "i": -7, "big": 3000000000, "f": 0.5, "s": "t\u00e9", "n": null, "a": [1, [2]], "b": false})");
    // Eight names are written but "b" comes twice, so seven fields remain.
    const auto& fields = v.recordPtr()->fields();
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0].first, "b");
    EXPECT_FALSE(v.field("b").asBool());  // a repeated name keeps its last value, in its first place
    EXPECT_TRUE(v.field("i").isInt());
    EXPECT_EQ(v.field("i").asInt(), -7);
    // 3000000000 is above the largest int, 2147483647, so it is kept as a float instead of
    // wrapping.
    EXPECT_TRUE(v.field("big").isFloat());
    EXPECT_EQ(v.field("big").asNumber(), 3000000000.0);
    EXPECT_EQ(v.field("f").asNumber(), 0.5);
    EXPECT_EQ(v.field("s").asString(), "t\xc3\xa9");
    EXPECT_TRUE(v.field("n").isNull());
    EXPECT_EQ(v.field("a").at(1).at(0).asInt(), 2);
}

// The bad texts are an empty one, an unclosed record, a trailing comma, a missing colon, two
// values in a row and a word cut short.
TEST(Json, RefusesWhatIsNotOneValueAndNestingBeyondItsLimit) {
    for (std::string bad : {"", "{", "[1,]", "{\"a\" 1}", "1 2", "nul"}) {
        EXPECT_THROW(runtime::Json::parse(bad), runtime::Error) << bad;
    }
    // Nesting of exactly MAX_DEPTH is still accepted, which fixes the limit as inclusive.
    std::string deep(runtime::Json::MAX_DEPTH, '[');
    deep += std::string(runtime::Json::MAX_DEPTH, ']');
    EXPECT_NO_THROW(runtime::Json::parse(deep));
    // A million open brackets must end in an Error; a parser that recursed once per bracket
    // without a limit could exhaust the call stack instead.
    std::string deeper(1000000, '[');
    EXPECT_THROW(runtime::Json::parse(deeper + std::string(1000000, ']')), runtime::Error);
}
