// The saved game as outside input: damaged or foreign records give the nearest sound game, and the
// writers make the lists they need.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "game/SaveRecord.h"
#include "runtime/Json.h"
#include "support/ShellGame.h"
#include "tovrina/util/TovSave.h"

using runtime::Value;

namespace {

struct SaveRecordTest : testsupport::ShellGame {
    static Value withMain(const std::string& json) {
        Value data = Value::record();
        data.setField("main", runtime::Json::parse(json));
        return data;
    }
    std::shared_ptr<tovrina::util::TovSave> bound() {
        auto save = std::make_shared<tovrina::util::TovSave>();
        EXPECT_TRUE(save->bind(SaveRecord::SLOT));
        return save;
    }
};

}  // namespace

TEST_F(SaveRecordTest, OnlyAListIsAGameToContinue) {
    EXPECT_FALSE(SaveRecord::hasGame(Value()));
    EXPECT_FALSE(SaveRecord::hasGame(Value::record()));
    for (const char* notAList : {"null", "7", "\"main\"", "{\"0\": 1}", "true"}) {
        EXPECT_FALSE(SaveRecord::hasGame(withMain(notAList))) << notAList;
        EXPECT_FALSE(SaveRecord::readGame(withMain(notAList))) << notAList;
    }
    EXPECT_TRUE(SaveRecord::hasGame(withMain("[]")));
}

TEST_F(SaveRecordTest, EachElementTakesTheNearestSoundValue) {
    struct Case {
        const char* main;
        int map, entrance, level, armour, weapon, exp;
    };
    const Case cases[] = {
        {"[1, 3, 4, 5, 6, 40, []]", 1, 3, 4, 5, 6, 40},                // sound as it is
        {"[]", 0, 0, 1, 1, 2, 0},                                      // everything from a new game
        {"[2, 1]", 2, 1, 1, 1, 2, 0},                                  // a short list
        {"[\"1\", null, [2], {}, true, \"x\", 0]", 0, 0, 1, 1, 2, 0},  // wrong kinds
        {"[7, 0, 99, 0, 15, -5]", 2, 0, 6, 1, 2, 0},                   // out of range: bounded, unknown items
        {"[-3, -8, 0, 14, 13, 329]", 0, -8, 1, 14, 13, 329},           // items need not fit their slot
        {"[1.9, 2.5, 3.99, 4.2, 5.0, 1e300]", 1, 2, 3, 4, 5, 329},     // floats truncated, bounded
        {"[0, 0, 2, 1, 2, 2147483647]", 0, 0, 2, 1, 2, 329},           // no more than the game reaches
        {"[0, 0, 2, 1, 2, 330]", 0, 0, 2, 1, 2, 329},
        {"[0, 0, 1e300, -1e300, 1e300, 0]", 0, 0, 6, 1, 2, 0},
    };
    for (const Case& c : cases) {
        auto game = SaveRecord::readGame(withMain(c.main));
        ASSERT_TRUE(game) << c.main;
        EXPECT_EQ(game->map, c.map) << c.main;
        EXPECT_EQ(game->entrance, c.entrance) << c.main;
        EXPECT_EQ(game->level, c.level) << c.main;
        EXPECT_EQ(game->armour, c.armour) << c.main;
        EXPECT_EQ(game->weapon, c.weapon) << c.main;
        EXPECT_EQ(game->exp, c.exp) << c.main;
    }
    Value nan = withMain("[0, 0, 0, 1, 2, 0]");
    nan.field("main").arrayPtr()->at(2) = Value(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(SaveRecord::readGame(nan)->level, 1);
}

TEST_F(SaveRecordTest, ANewGameStartsTheSessionFromItsChestLists) {
    auto save = bound();
    ASSERT_TRUE(SaveRecord::writeNewGame(*save));
    EXPECT_TRUE(save->data.field("main").at(6).equals(save->data.field("session")));
    EXPECT_FALSE(save->data.field("main").at(6).identical(save->data.field("session")));
    auto again = bound();
    EXPECT_TRUE(again->data.field("main").equals(
        runtime::Json::parse("[0, 0, 1, 1, 2, 0, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]")));
    EXPECT_EQ(SaveRecord::chestContents(again->data, 1, 10), 13);
}

TEST_F(SaveRecordTest, ChestsReadZeroWhereTheListsDoNotReach) {
    Value data = Value::record();
    data.setField("session", runtime::Json::parse("[[4], \"x\", [1, \"2\", null]]"));
    EXPECT_EQ(SaveRecord::chestContents(data, 0, 0), 4);
    EXPECT_EQ(SaveRecord::chestContents(data, 0, 1), 0);
    EXPECT_EQ(SaveRecord::chestContents(data, 1, 0), 0);
    EXPECT_EQ(SaveRecord::chestContents(data, 2, 1), 0);
    EXPECT_EQ(SaveRecord::chestContents(data, 5, 0), 0);
    EXPECT_EQ(SaveRecord::chestContents(data, -1, 0), 0);
    EXPECT_EQ(SaveRecord::chestContents(data, 0, -1), 0);
    EXPECT_EQ(SaveRecord::chestContents(Value::record(), 0, 0), 0);
}

TEST_F(SaveRecordTest, AChestWriteMakesTheListsItNeeds) {
    auto save = bound();
    save->data.setField("session", Value("damaged"));
    ASSERT_TRUE(SaveRecord::writeChest(*save, 1, 3, 8));
    auto again = bound();
    EXPECT_TRUE(
        again->data.field("session").equals(runtime::Json::parse("[[4], [3, 5, 8, 8, 6, 9, 12, 10, 11, 14, 13], []]")));
    EXPECT_EQ(SaveRecord::chestContents(again->data, 1, 3), 8);
    // Chests the maps do not hold are not stored.
    for (int chest : {-1, 1, 2147483647}) EXPECT_FALSE(SaveRecord::writeChest(*save, 0, chest, 1));
    EXPECT_FALSE(SaveRecord::writeChest(*save, 2, 0, 1));
    EXPECT_FALSE(SaveRecord::writeChest(*save, 3, 0, 1));
    EXPECT_EQ(bound()->data.field("session").at(0).length(), 1u);
}

// The record the game holds keeps only the chests the maps have, so whatever loaded writes back:
// an entry that is missing or names no equipment is the new-game item of that chest.
TEST_F(SaveRecordTest, LoadedChestListsAreBoundedToTheMapsChests) {
    struct Case {
        const char* session;
        const char* lists;
    };
    const Case cases[] = {
        {"[[2], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 1], []]", "[[2], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 1], []]"},
        {"[[9, 9, 9], [1, \"x\", 0, 99, -1, null, 2.5], [7], [1]]", "[[9], [1, 5, 8, 7, 6, 9, 2, 10, 11, 14, 13], []]"},
        {"null", "[[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]"},
    };
    for (const Case& c : cases) {
        {
            auto save = bound();
            save->data.setField("session", runtime::Json::parse(c.session));
            save->data.setField("main", runtime::Json::parse("[1, 2]"));
            ASSERT_TRUE(save->flush());
        }
        auto game = SaveRecord::load();
        EXPECT_TRUE(game->data.field("session").equals(runtime::Json::parse(c.lists))) << c.session;
        // A main without chest lists takes the session's; it is made seven long.
        EXPECT_TRUE(game->data.field("main").at(6).equals(runtime::Json::parse(c.lists))) << c.session;
        EXPECT_EQ(game->data.field("main").length(), 7u);
    }
    // Thousands of entries in a few bytes of file: the game holds one, and writes them back.
    {
        auto save = bound();
        save->data.setField("session", Value::array({Value::array(runtime::Array(30000))}));
        ASSERT_TRUE(save->flush());
    }
    auto game = SaveRecord::load();
    EXPECT_EQ(game->data.field("session").at(0).length(), 1u);
    EXPECT_TRUE(SaveRecord::writeChest(*game, 0, 0, 2));
}

TEST_F(SaveRecordTest, AStatueSaveMakesADamagedMainAListOfSeven) {
    auto save = bound();
    save->data.setField("main", Value("damaged"));
    save->data.setField("session", runtime::Json::parse("[[4], [], []]"));
    SaveRecord::Resume game{1, 5, 3, 7, 8, 20};
    ASSERT_TRUE(SaveRecord::writeGame(*save, game));
    EXPECT_TRUE(bound()->data.field("main").equals(runtime::Json::parse("[1, 5, 3, 7, 8, 20, [[4], [], []]]")));
    save->data.setField("main", runtime::Json::parse("[0, 1]"));
    ASSERT_TRUE(SaveRecord::writeGame(*save, game));
    EXPECT_EQ(bound()->data.field("main").length(), 7u);
}

// A slot that holds a valid value other than a record: New Game, which the player asked for, writes
// its record over it; a statue or chest write leaves the file as it is and fails.
TEST_F(SaveRecordTest, OnlyANewGameWritesOverASlotThatHoldsNoRecord) {
    std::filesystem::create_directories(std::filesystem::path(savePath()).parent_path());
    auto file = [&] {
        std::ifstream in(savePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* text : {"i5", "n", "y1:x", "ai1h"}) {
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << text;
        auto game = SaveRecord::load();
        EXPECT_FALSE(SaveRecord::writeGame(*game, SaveRecord::Resume{})) << text;
        EXPECT_FALSE(SaveRecord::writeChest(*game, 0, 0, 2)) << text;
        EXPECT_EQ(file(), text);
        EXPECT_TRUE(SaveRecord::writeNewGame(*game)) << text;
        EXPECT_TRUE(bound()->data.field("main").equals(game->data.field("main"))) << text;
        EXPECT_TRUE(SaveRecord::writeGame(*game, SaveRecord::Resume{1, 5, 3, 7, 8, 20})) << text;
    }
}
