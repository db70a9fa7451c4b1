// The whole game played from the title menu to the ending's last page by the scripted player, with
// a fixed seed, in five pieces that run side by side: the first starts a new game, each other one
// continues from the save the piece before it ends with. A piece checks that it ends with exactly
// that save (map, level, equipment and chests), so the pieces chain into one game. The screens, the
// music and the save are checked on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Battle.h"
#include "game/Ending.h"
#include "game/Equipment.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "game/SaveRecord.h"
#include "runtime/Serializer.h"
#include "runtime/Value.h"
#include "support/Playthrough.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/util/TovSave.h"

using testsupport::Playthrough;
using Event = Playthrough::Event;

namespace {

// A saved game as the slot holds it: where play resumes and the hero, and the chest lists (the same
// in main[6] and in `session` right after a statue save).
struct SavedGame {
    SaveRecord::Resume at;
    std::vector<std::vector<int>> chests;

    runtime::Value chestLists() const {
        runtime::Array lists;
        for (const auto& list : chests) {
            runtime::Array items;
            for (int item : list) items.emplace_back(int32_t{item});
            lists.push_back(runtime::Value::array(std::move(items)));
        }
        return runtime::Value::array(std::move(lists));
    }
    runtime::Value record() const {
        runtime::Value record = runtime::Value::record();
        record.setField(
            "main", runtime::Value::array({int32_t{at.map}, int32_t{at.entrance}, int32_t{at.level}, int32_t{at.armour},
                                           int32_t{at.weapon}, int32_t{at.exp}, chestLists()}));
        record.setField("session", chestLists());
        return record;
    }
    static SavedGame of(const runtime::Value& main) {
        SavedGame game;
        int* fields[] = {&game.at.map,    &game.at.entrance, &game.at.level,
                         &game.at.armour, &game.at.weapon,   &game.at.exp};
        for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = main.at(i).asInt();
        const runtime::Value& lists = main.at(6);
        for (size_t m = 0; m < lists.length(); ++m) {
            game.chests.emplace_back();
            for (size_t c = 0; c < lists.at(m).length(); ++c) game.chests.back().push_back(lists.at(m).at(c).asInt());
        }
        return game;
    }
    // What the next piece depends on; the entrance and the experience only shift its first steps.
    bool sameGame(const SavedGame& o) const {
        return at.map == o.at.map && at.level == o.at.level && at.armour == o.at.armour && at.weapon == o.at.weapon &&
               chests == o.chests;
    }
    friend std::ostream& operator<<(std::ostream& out, const SavedGame& g) {
        out << "{{" << g.at.map << ", " << g.at.entrance << ", " << g.at.level << ", " << g.at.armour << ", "
            << g.at.weapon << ", " << g.at.exp << "}, {";
        for (size_t m = 0; m < g.chests.size(); ++m) {
            out << (m ? ", {" : "{");
            for (size_t c = 0; c < g.chests[m].size(); ++c) out << (c ? ", " : "") << g.chests[m][c];
            out << "}";
        }
        return out << "}}";
    }
};

// Where the pieces meet: the save each piece ends with, and the next one starts from.
const SavedGame kOnMapOneAtLevelThree = {{1, 2, 3, 1, 12, 40}, {{2}, {3, 5, 8, 7, 6, 9, 4, 10, 11, 14, 13}, {}}};
const SavedGame kAtLevelFive = {{1, 3, 5, 11, 12, 8}, {{2}, {3, 5, 8, 7, 6, 9, 4, 10, 1, 14, 13}, {}}};
const SavedGame kAtTheLastLevel = {{1, 3, 6, 11, 12, 23}, {{2}, {3, 5, 8, 7, 6, 9, 4, 10, 1, 14, 13}, {}}};
const SavedGame kOnMapTwo = {{2, 1, 6, 13, 14, 23}, {{2}, {3, 5, 8, 7, 6, 9, 4, 10, 1, 12, 11}, {}}};

struct PlaythroughTest : testsupport::ShellGame {
    void SetUp() override {}  // each piece boots once its save is in place

    // The save as the next start of the program would read it.
    static runtime::Value savedMain() {
        tovrina::util::TovSave save;
        save.bind("slot");
        runtime::Value main = save.data.field("main");
        save.close();
        return main;
    }

    // Starts the program on a slot holding `from`, or on an empty one; the player then begins a new
    // game or continues that one.
    void begin(const SavedGame* from) {
        if (from) {
            std::filesystem::create_directories(std::filesystem::path(savePath()).parent_path());
            std::ofstream(savePath(), std::ios::binary) << runtime::Serializer::run(from->record());
        }
        boot();
        player = std::make_unique<Playthrough>(hb, from ? Playthrough::Start::Continue : Playthrough::Start::NewGame);
        player->onEvent = [this](Event event, const std::string& detail) { observe(event, detail); };
    }

    // Plays until a statue save satisfies `enough`, which must be the save `next` (the next piece's
    // start), or until the ending is over when `next` is null.
    void playUntil(const std::function<bool(const SavedGame&)>& enough, const SavedGame* next) {
        bool reached = false;
        lastSaveFits = enough;
        ASSERT_TRUE(player->play(25 * 60 * 60, [&] { return reached = next && endedWith.has_value(); }))
            << "not there after 25 minutes of play";
        if (next) {
            ASSERT_TRUE(reached);
            EXPECT_TRUE(endedWith->sameGame(*next)) << "the piece ends with " << *endedWith << "\n"
                                                    << "the next one starts from " << *next;
        }
        std::printf("play-through piece: %d frames (%.1f minutes of play), %d battles, %d lost\n", player->frames(),
                    player->frames() / 3600.0, player->battles(), player->defeats());
    }

    std::unique_ptr<Playthrough> player;
    std::function<bool(const SavedGame&)> lastSaveFits;
    std::optional<SavedGame> endedWith;
    std::vector<int> maps;
    std::map<int, int> savesOnMap;
    std::vector<std::string> pages;
    int battlesSeen = 0;
    bool bossBeaten = false;
    std::string firstMessage;

private:
    void observe(Event event, const std::string& detail) {
        auto gs = player->map();
        switch (event) {
            case Event::Title: EXPECT_TRUE(musicIs("assets/music/theme.ogg")); break;
            case Event::Map:
                ASSERT_NE(gs, nullptr);
                maps.push_back(gs->mapId);
                if (gs->mapId == 1) {
                    EXPECT_TRUE(gs->bgm->get_playing()) << "the dungeon's music";
                }
                break;
            case Event::Battle:
                ++battlesSeen;
                firstMessage.clear();
                EXPECT_TRUE(musicIs(detail == "13" ? "assets/music/boss.ogg" : "assets/music/encounter.ogg")) << detail;
                EXPECT_EQ(detail == "13", gs->mapId == 2);
                break;
            case Event::Message:
                if (firstMessage.empty()) {
                    firstMessage = detail;
                    EXPECT_EQ(detail, "Encounter begins.");
                }
                if (detail == "Rudo has killed Morvath! (HP and MP restored.)") bossBeaten = true;
                break;
            case Event::Saved: {
                ASSERT_NE(gs, nullptr);
                runtime::Value main = savedMain();
                ASSERT_TRUE(main.isArray());
                EXPECT_EQ(main.at(0).asInt(), gs->mapId);
                EXPECT_EQ(main.at(1).asInt(), std::stoi(detail));
                EXPECT_EQ(main.at(2).asInt(), gs->level);
                EXPECT_EQ(main.at(3).asInt(), gs->equipment[0]->ID);
                EXPECT_EQ(main.at(4).asInt(), gs->equipment[1]->ID);
                EXPECT_EQ(main.at(5).asInt(), gs->exp);
                ++savesOnMap[gs->mapId];
                if (SavedGame saved = SavedGame::of(main); lastSaveFits && lastSaveFits(saved)) endedWith = saved;
                break;
            }
            case Event::EndingPage:
                pages.push_back(detail);
                EXPECT_TRUE(musicIs("assets/music/theme.ogg"));
                break;
            default: break;
        }
    }
};

}  // namespace

// From New Game: the chest and the statue of map 0, the door, the first rooms of map 1 and their
// chest, until a save at level 3.
TEST_F(PlaythroughTest, FromTheTitleMenuToMapOneAtLevelThree) {
    begin(nullptr);
    playUntil([](const SavedGame& g) { return g.at.map == 1 && g.at.level >= 3; }, &kOnMapOneAtLevelThree);
    ASSERT_GE(maps.size(), 2u);
    EXPECT_EQ(maps.front(), 0);
    EXPECT_EQ(maps.back(), 1);
    EXPECT_GT(savesOnMap[0], 0);
    EXPECT_GT(savesOnMap[1], 0);
    EXPECT_EQ(battlesSeen, player->battles());
}

// Growing on map 1, saving after every victory.
TEST_F(PlaythroughTest, FromLevelThreeToLevelFive) {
    begin(&kOnMapOneAtLevelThree);
    playUntil([](const SavedGame& g) { return g.at.level >= 5; }, &kAtLevelFive);
    EXPECT_EQ(maps, std::vector<int>{1}) << "map 1 all along, no battle lost";
    EXPECT_EQ(battlesSeen, player->battles());
}

TEST_F(PlaythroughTest, FromLevelFiveToTheLastLevel) {
    begin(&kAtLevelFive);
    playUntil([](const SavedGame& g) { return g.at.level >= Progression::MAX_LEVEL; }, &kAtTheLastLevel);
    EXPECT_EQ(maps, std::vector<int>{1}) << "map 1 all along, no battle lost";
    EXPECT_EQ(battlesSeen, player->battles());
}

// The two best chests of map 1, then the door to map 2 and its statue.
TEST_F(PlaythroughTest, FromTheLastLevelToMapTwo) {
    begin(&kAtTheLastLevel);
    playUntil([](const SavedGame& g) { return g.at.map == 2; }, &kOnMapTwo);
    EXPECT_EQ(maps, (std::vector<int>{1, 2}));
    EXPECT_EQ(battlesSeen, player->battles());
}

// Morvath, his death and the ending's pages.
TEST_F(PlaythroughTest, FromMapTwoToTheLastEndingPage) {
    begin(&kOnMapTwo);
    playUntil(nullptr, nullptr);
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(pages, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_TRUE(bossBeaten);
    EXPECT_EQ(maps, std::vector<int>{2});
    EXPECT_EQ(battlesSeen, player->battles());
    auto gs = player->map();
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->level, Progression::MAX_LEVEL);
    EXPECT_FALSE(gs->controllable);
    int lit = 0;  // the closing page is drawn over the black of the ending
    for (int x = 0; x < 240; x += 4)
        for (int y = 0; y < 256; y += 4) lit += (pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 240 * 256 / 16 / 4);
}
