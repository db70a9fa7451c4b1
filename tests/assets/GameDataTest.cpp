/*
 * Pins the enemy, equipment and spell tables of the embedded assets/data.json, so that an edited
 * row fails a test. Every test reads the asset afresh through DefaultAssetLibrary and shares no
 * state with the next. The first checks the raw text for member order and the parsed form for
 * sizes; the other three compare one table each with rows written as JSON literals. Index 0 of
 * each table holds titles, so literal i belongs to index i + 1.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/DefaultAssetLibrary.h"

using nlohmann::json;

namespace {

json data() {
    DefaultAssetLibrary lib;
    return json::parse(*lib.getText("assets/data.json"));
}

TEST(GameData, MembersComeInOrderWithTheirSizes) {
    json d = data();
    DefaultAssetLibrary lib;
    // Order has to be read from the text, because nlohmann::json sorts object members by key when
    // it parses.
    std::string text = *lib.getText("assets/data.json");
    size_t last = 0;
    for (const char* k : {"\"enemies\"", "\"equipment\"", "\"spell\"", "\"names\"", "\"save\""}) {
        size_t at = text.find(k);
        // npos is the largest size_t: it would pass the comparison below and then make the
        // remaining keys fail, so stop here.
        ASSERT_NE(at, std::string::npos) << k;
        EXPECT_GT(at, last) << k;
        last = at;
    }
    // Titles count too: 14 is one title row and 13 enemies.
    EXPECT_EQ(d["enemies"].size(), 14u);
    EXPECT_EQ(d["equipment"].size(), 15u);
    EXPECT_EQ(d["spell"].size(), 13u);
    EXPECT_EQ(d["names"].size(), 79u);
    for (const auto& n : d["names"]) {
        ASSERT_TRUE(n.is_string());
        EXPECT_GE(n.get<std::string>().size(), 2u);
        EXPECT_LE(n.get<std::string>().size(), 10u);
    }
    // The three inner lists have 1, 11 and 0 entries, the chest counts MapValidatorTest expects on
    // maps 0, 1 and 2.
    EXPECT_EQ(d["save"], json::parse("[0, 0, 1, 1, 2, 0, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]"));
}

TEST(GameData, EnemyTable) {
    json e = data()["enemies"];
    const json titles = json::parse(
        "[\"Name\", \"Health\", \"Attack\", \"Defence\", \"Intelligence (How hard the ai is to fight, 1-10)\","
        " \"Experience\", \"Accuracy\", \"IGNORE THIS\", \"Weak to Element\", \"Resists Element\","
        " \"Use Name (Bool)\", \"Spell Resistence Chance (1-10)\", \"Number of Spells\","
        " \"From here on out are spell IDs\"]");
    EXPECT_EQ(e[0], titles);
    // Rows vary in length. The number under "Number of Spells" tells how many spell ids follow:
    // Priest has 5 and then 7, 8, 10, 2, 4, while Counterfeit Steel has 0 and ends there.
    const char* rows[] = {
        R"(["Wurm", 10, 10, 2, 1, 5, 7, [7], "fire", "na", "true", 1, 1, 7])",
        R"(["Time Twister", 6, 14, 2, 5, 8, 9, [7], "na", "lightning", "true", 1, 2, 7, 8])",
        R"(["Counterfeit Steel", 32, 32, 4, 3, 8, 7, [7], "fire", "na", "true", 0, 0])",
        R"(["Magic Brick", 36, 28, 5, 6, 7, 6, [7], "na", "na", "true", 4, 1, 1])",
        R"(["MorBat", 140, 64, 6, 1, 11, 8, [7], "fire", "na", "true", 0, 1, 9])",
        R"(["Child of Morvath", 120, 56, 7, 6, 13, 8, [7], "fire", "na", "true", 1, 1, 3])",
        R"(["Fighter", 280, 132, 12, 2, 18, 8, [7], "na", "na", "true", 1, 1, 9])",
        R"(["Living Flame", 240, 80, 10, 7, 16, 9, [7], "water", "fire", "true", 4, 2, 1, 2])",
        R"(["Undergrowth", 560, 180, 24, 2, 24, 6, [7], "fire", "lightning", "true", 2, 1, 7])",
        R"(["Congealed Puddle", 520, 160, 18, 7, 27, 8, [7], "lightning", "water", "true", 3, 2, 3, 4])",
        R"(["Pulsator", 720, 320, 34, 10, 36, 7, [7], "fire", "lightning", "true", 4, 3, 5, 6, 10])",
        R"(["Priest", 760, 340, 30, 8, 40, 9, [7], "fire", "water", "true", 6, 5, 7, 8, 10, 2, 4])",
        R"(["Morvath", 3360, 960, 60, 10, 56, 10, [7], "na", "na", "false", 5, 3, 6, 8, 9])",
    };
    // The loop runs over the literals, so an extra row in the asset goes unnoticed here and is
    // caught by the count in the first test. A missing row reads as null through the non-const
    // operator[] and fails the comparison.
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(e[i + 1], json::parse(rows[i])) << "row " << i + 1;
}

TEST(GameData, EquipmentTable) {
    json q = data()["equipment"];
    // Element 0 names the columns; its first entry is a sample word of our own.
    ASSERT_EQ(q[0].size(), 7u);
    EXPECT_TRUE(q[0][0].is_string());
    const json titles = json::parse(
        "[\"Defence Modifier\", \"Attack Modifier\", \"MP Modifier\", \"HP Modifier\","
        " \"Magic Attack Modifier\", \"Type (0:Defence 1:Offense)\"]");
    // Dropping the sample word leaves six titles; the size assertion above keeps begin() + 1
    // within the row.
    const json named(std::vector<json>(q[0].begin() + 1, q[0].end()));
    EXPECT_EQ(named, titles);
    EXPECT_EQ(q.size(), 15u);
    // Types alternate: odd rows end in 0 for defence, even rows in 1 for offense.
    const char* rows[] = {
        R"(["Plain Tunic", 0, 0, 0, 0, 0, 0])",          R"(["Wooden Sword", 0, 0, 0, 0, 0, 1])",
        R"(["Leather Tunic", 4, 0, 0, 0, 0, 0])",        R"(["Rusted Sword", 0, 4, 0, 0, 0, 1])",
        R"(["Sharpened Chestplate", 6, 2, 0, 0, 0, 0])", R"(["Claymore", 2, 8, 0, 0, 0, 1])",
        R"(["Studded Tunic", 12, 0, 0, 0, 0, 0])",       R"(["Steel Sword", 0, 14, 0, 0, 0, 1])",
        R"(["Armored Tunic", 20, 0, 0, 0, 0, 0])",       R"(["Rapier", 0, 22, 0, 0, 0, 1])",
        R"(["Steel Chestplate", 35, 6, 0, 0, 0, 0])",    R"(["Steel Longsword", 4, 40, 0, 0, 0, 1])",
        R"(["Lapis Membrane", 56, 8, 15, 0, 5, 0])",     R"(["Blade of Legends", 8, 70, 0, 15, 0, 1])",
    };
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(q[i + 1], json::parse(rows[i])) << "row " << i + 1;
}

TEST(GameData, SpellTable) {
    json s = data()["spell"];
    const json titles = json::parse(
        "[\"Spell\", \"Defence Modifier\", \"Attack Modifier\", \"Magic Attack Modifier\", \"Add HP\","
        " \"Add MP\", \"Add Enemy HP\", \"Add Enemy MP\", \"Elemental Type\", \"Status Effect\", \"Description\"]");
    EXPECT_EQ(s[0], titles);
    // A row's index is the spell's id, and costs are negative additions: Dodge is row 11 with -2
    // under "Add MP", the 2 MP that BattleRulesTest sees taken from the hero.
    const char* rows[] = {
        R"(["Inferno", 0, 0, 0, 0, -5, -8, 0, "fire", "na", "Weak fire attack"])",
        R"(["Enderno", 0, 0, 0, 0, -15, -28, 0, "fire", "na", "Strong fire attack"])",
        R"(["Flake", 0, 0, 0, 0, -8, -12, 0, "water", "na", "Weak water attack"])",
        R"(["Frost", 0, 0, 0, 0, -10, -24, 0, "water", "na", "Strong water attack"])",
        R"(["Bolt", 0, 0, 0, 0, -15, -20, 0, "lightning", "na", "Weak lightning attack"])",
        R"(["Thunder", 0, 0, 0, 0, -30, -40, 0, "lightning", "na", "Strong lightning attack"])",
        R"(["Intoxic", 0, 0, 0, 0, -10, 0, 0, "na", "poison", "Poisons your enemy"])",
        R"(["Darken", 0, 0, 0, 0, -6, 0, 0, "na", "blind", "Blinds your enemy"])",
        R"(["S. Mend", 0, 0, 0, 25, -15, 0, 0, "na", "heal", "Heal 25 HPs"])",
        R"(["L. Mend", 0, 0, 0, 100, -30, 0, 0, "na", "heal", "Heal 100 HPs"])",
        R"(["Dodge", 0, 0, 0, 0, -2, 0, 0, "na", "na", "Dodge a physical attack"])",
        R"(["Shield", 0, 0, 0, 0, -4, 0, 0, "na", "na", "Deflect a magical attack"])",
    };
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(s[i + 1], json::parse(rows[i])) << "spell " << i + 1;
}

}  // namespace
