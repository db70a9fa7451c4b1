// Statues, chests and the swap dialog, continuing a saved game, and saves that are damaged or
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "DiskFull.h"
#include "GameFixture.h"
#include "game/Battle.h"
#include "game/Chest.h"
#include "game/Dialog.h"
#include "game/Equipment.h"
#include "runtime/Json.h"
#include "tovrina/TovCamera.h"
#include "tovrina/text/TovText.h"
#include "tovrina/util/TovSave.h"

using e2e::GameFixture;
using tovrina::TovG;

namespace {

struct SavingTest : GameFixture {
    static runtime::Value stored(const char* field) {
        tovrina::util::TovSave save;
        save.bind("slot");
        return save.data.field(field);
    }
    // Through the title menu: New Game, then the hero on the map.
    std::shared_ptr<GameState> newGame() {
        toTitle();
        tap(Z);
        auto gs = untilPlaying();
        if (gs) gs->encounterCurrent = 100000;
        steps(61);
        return gs;
    }
    void continueGame() {
        toTitle();
        tap(DOWN);
        tap(Z);
    }
    // The game started anew over a slot whose file holds `text`.
    void bootOverSlot(const std::string& text) {
        shutdown();
        std::filesystem::create_directories(std::filesystem::path(savePath()).parent_path());
        std::ofstream(savePath()) << text;
        boot();
    }
    // Continue over a damaged save: the hurt sound, and the title menu stays.
    void continueIsRefused() {
        continueGame();
        EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 1);
        steps(70);
        EXPECT_TRUE(state<MenuState>());
    }
    // Face the thing above the hero: a bump into it, then Z.
    void faceUpAndPressZ() {
        walk(UP, 1);
        tap(Z);
    }
    // From the tile below the chest of map 0, the swap of its Rusted Sword for the hero's sword.
    void swapAtTheChest() {
        faceUpAndPressZ();
        steps(7);
        tap(Z);
    }
    // Steps until the state is another one than `gs` (a door's fade is a second).
    std::shared_ptr<GameState> untilLeft(const std::shared_ptr<GameState>& gs) {
        for (int i = 0; i < 200 && game() == gs; ++i) step();
        return game();
    }
};

}  // namespace

// In the program as it runs, a save is on disk when its flush returns: the callback has run inside
// the flush, a bind made right after reads the record back, and a close calls back while the save is
// still bound and returns with it unbound.
TEST_F(SavingTest, AFlushHasWrittenTheFileWhenItReturns) {
    tovrina::util::TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("n", int32_t{1});
    bool calledInside = false;
    EXPECT_TRUE(save.flush(0, [&](bool ok) { calledInside = ok; }));
    EXPECT_TRUE(calledInside);
    EXPECT_EQ(stored("n").asInt(), 1);

    save.data.setField("n", int32_t{2});
    bool sawBound = false;
    EXPECT_TRUE(
        save.close(0, [&](bool ok) { sawBound = ok && save.name == "slot" && save.data.field("n").asInt() == 2; }));
    EXPECT_TRUE(sawBound);
    EXPECT_FALSE(save.checkBinding());
    EXPECT_FALSE(save.name.has_value());
    EXPECT_TRUE(save.data.isNull());
    EXPECT_EQ(stored("n").asInt(), 2);
}

// The statue of map 0 (id 2) stores map 0, entrance 2 and the hero as he is, with a white flash and
// the spell sound in the very frame that handles Z.
TEST_F(SavingTest, AStatueSavesTheWholeRecord) {
    newGame();
    auto gs = visit(0, 2, std::vector<int>{4, 33, 7, 8});
    ASSERT_EQ(heroX(), 560);
    ASSERT_EQ(heroY(), 96);
    walk(UP, 1);
    EXPECT_EQ(heroY(), 96);  // the statue stopped him
    down(Z);
    step();
    EXPECT_TRUE(stored("main").equals(
        runtime::Json::parse("[0, 2, 4, 7, 8, 33, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]")));
    EXPECT_GT(TovG::camera->_fxFlashAlpha, 0.9);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 1);
    up(Z);
    step();
    // A second save within the second writes and sounds again, under the one flash.
    gs->exp = 34;
    steps(10);
    tap(Z);
    EXPECT_EQ(stored("main").at(5).asInt(), 34);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 2);
    EXPECT_LT(TovG::camera->_fxFlashAlpha, 0.9);
}

// Z does nothing unless the hero's last step went towards the statue.
TEST_F(SavingTest, ZWithoutFacingDoesNothing) {
    newGame();
    visit(0, 2, std::vector<int>{4, 33, 7, 8});
    walk(LEFT, 1);
    walk(RIGHT, 1);  // back below the statue, facing right
    tap(Z);
    EXPECT_EQ(stored("main").at(1).asInt(), 0);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 0);
}

// A save that cannot be written is not reported as done: no flash, the hurt sound instead.
TEST_F(SavingTest, AStatueSaveThatFailsSaysSo) {
    newGame();
    visit(0, 2);
    const std::filesystem::path file = savePath();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // the record can no longer be read nor replaced
    faceUpAndPressZ();
    EXPECT_EQ(TovG::camera->_fxFlashAlpha, 0);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 0);
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// A write that fails on the disk itself (one that takes no more bytes) is told in the frame of the
// save: no flash, the hurt sound; the old file stays.
TEST_F(SavingTest, AStatueSaveOnAFullDiskSaysSo) {
    auto gs = newGame();
    std::ifstream in(savePath(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    gs->player->setPosition(560, 96);
    step();
    walk(UP, 1);
    {
        e2e::DiskFull full;
        down(Z);
        step();
    }
    EXPECT_EQ(TovG::camera->_fxFlashAlpha, 0);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 0);
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 1);
    up(Z);
    step();
    std::ifstream again(savePath(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), kept);
    // Written once the disk takes bytes again.
    tap(Z);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 1);
    EXPECT_EQ(stored("main").at(1).asInt(), 2);
}

// A slot holding a valid value that is not a record (here the integer 5) keeps the game from saving
// until New Game writes its record over it; statues save from then on.
TEST_F(SavingTest, NewGameWritesItsRecordOverASlotThatHoldsNoRecord) {
    bootOverSlot("i5");
    toTitle();
    tap(Z);
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 0);
    EXPECT_TRUE(stored("main").equals(
        runtime::Json::parse("[0, 0, 1, 1, 2, 0, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]")));
    auto gs = untilPlaying();
    ASSERT_TRUE(gs);
    gs->encounterCurrent = 100000;
    steps(61);
    gs->player->setPosition(560, 96);  // below the statue
    step();
    faceUpAndPressZ();
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 0);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 1);
    EXPECT_EQ(stored("main").at(1).asInt(), 2);
}

// A slot of a few hundred bytes whose extra field doubles through back-references at each step
// stands for megabytes once written out, as every save writes it: it is a damaged save, so Continue
// is refused and New Game writes only its own record.
TEST_F(SavingTest, ASlotThatStandsForMegabytesIsADamagedSave) {
    // The record is cached value 0, "main" 1, "extra" 2 and its first element [z, z] 3.
    std::string extra = "azzh";
    for (int i = 3; i < 21; ++i) extra += "ar" + std::to_string(i) + "r" + std::to_string(i) + "h";
    bootOverSlot("oy4:mainazzi1i1i2zhy5:extraa" + extra + "hg");
    continueIsRefused();
    shutdown();
    boot();
    toTitle();
    tap(Z);
    EXPECT_TRUE(stored("extra").isNull());
    EXPECT_LT(std::filesystem::file_size(savePath()), 200u);
}

// The save file replaced (another copy's New Game) or deleted while the game runs: the game's chest
// lists are its own, written whole by every statue save and kept through doors.
TEST_F(SavingTest, TheChestListsSurviveTheSaveFileBeingReplacedOrDeleted) {
    auto gs = newGame();
    gs->player->setPosition(384, 896);
    step();
    swapAtTheChest();
    ASSERT_EQ(gs->itemId(1), 4);
    {
        tovrina::util::TovSave other;
        other.bind("slot");
        other.data.setField("main", runtime::Json::parse("[0, 0, 1, 1, 2, 0, [[4], [3], []]]"));
        other.data.setField("session", runtime::Json::parse("[[4], [3], []]"));
        ASSERT_TRUE(other.flush());
    }
    const runtime::Value lists = runtime::Json::parse("[[2], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]");
    gs->player->setPosition(560, 96);  // below the statue
    step();
    faceUpAndPressZ();
    EXPECT_TRUE(stored("session").equals(lists));
    std::filesystem::remove(savePath());
    tap(Z);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 2);
    EXPECT_TRUE(stored("session").equals(lists));
    EXPECT_TRUE(stored("main").equals(
        runtime::Json::parse("[0, 2, 1, 1, 4, 0, [[2], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]")));

    std::filesystem::remove(savePath());
    gs->player->setPosition(480, 64);  // below the door to map 1
    step();
    walk(UP, 1);
    auto next = untilLeft(gs);
    ASSERT_TRUE(next);
    ASSERT_EQ(next->mapId, 1);
    std::vector<int> contents;
    next->chests->forEach([&](const std::shared_ptr<Chest>& chest) { contents.push_back(chest->contents); });
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<int>{3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// A 38-byte save whose chest lists hold thirty thousand entries loads, and statue saves on it succeed:
// the game holds only the chests its maps have.
TEST_F(SavingTest, ASaveOfThousandsOfChestsStillSavesAtAStatue) {
    bootOverSlot("oy4:mainazzi1i1i2zhy7:sessionau30000hg");
    continueGame();
    auto gs = untilPlaying();
    ASSERT_TRUE(gs);
    gs->encounterCurrent = 100000;
    steps(61);
    gs->player->setPosition(560, 96);
    step();
    faceUpAndPressZ();
    EXPECT_EQ(playing("assets/sounds/hurt.ogg"), 0);
    EXPECT_EQ(playing("assets/sounds/spell.ogg"), 1);
    const runtime::Value lists = runtime::Json::parse("[[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]");
    EXPECT_TRUE(stored("session").equals(lists));
    EXPECT_TRUE(stored("main").at(6).equals(lists));
}

// The chest of map 0 holds the Rusted Sword (row 4). Swapping puts it on the hero and the Wooden
// Sword (row 2) in the chest, and the chest's entry of the save changes at once.
TEST_F(SavingTest, AChestSwapRewritesTheChestInTheSave) {
    auto gs = newGame();
    gs->player->setPosition(384, 896);  // below the chest
    step();
    faceUpAndPressZ();
    EXPECT_EQ(heroY(), 896);  // the chest stops him like a wall
    step();
    auto dialog = std::dynamic_pointer_cast<Dialog>(gs->subState);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(playing("assets/sounds/action.ogg"), 1);
    EXPECT_EQ(dialog->text1->text, "Rusted Sword\nDEF: 0 ATK: 4 MP: 0 HP: 0 MATK: 0");
    EXPECT_EQ(dialog->text2->text,
              "Wooden Sword\nDEF: 0 ATK: 0 MP: 0 HP: 0 MATK: 0\nSwap the Wooden Sword for the Rusted Sword?");
    tap(LEFT);  // already on swap: the blip still plays
    EXPECT_EQ(playing("assets/sounds/blip.ogg"), 1);
    steps(6);
    tap(Z);
    EXPECT_EQ(gs->subState, nullptr);
    EXPECT_EQ(gs->itemId(1), 4);
    EXPECT_EQ(gs->equipment[1]->atk, 4);
    EXPECT_EQ(gs->itemId(0), 1);  // the armour untouched
    EXPECT_EQ(gs->chests->member(0)->contents, 2);
    EXPECT_EQ(playing("assets/sounds/equip.ogg"), 1);
    EXPECT_EQ(stored("session").at(0).at(0).asInt(), 2);
    EXPECT_EQ(stored("main").at(4).asInt(), 2);  // the hero's items reach the save only at a statue
}

TEST_F(SavingTest, KeepingTheItemChangesNothingAndAnEarlyZIsIgnored) {
    auto gs = newGame();
    gs->player->setPosition(384, 896);
    step();
    faceUpAndPressZ();
    down(Z);  // within the first 0.1 s
    step();
    up(Z);
    step();
    ASSERT_TRUE(std::dynamic_pointer_cast<Dialog>(gs->subState));
    steps(6);
    tap(RIGHT);
    EXPECT_EQ(std::dynamic_pointer_cast<Dialog>(gs->subState)->selection, 1);
    tap(Z);
    EXPECT_EQ(gs->subState, nullptr);
    EXPECT_EQ(gs->itemId(1), 2);
    EXPECT_EQ(gs->chests->member(0)->contents, 4);
    EXPECT_EQ(playing("assets/sounds/equip.ogg"), 0);
    EXPECT_EQ(stored("session").at(0).at(0).asInt(), 4);
}

// A swap, then a lost battle before any statue save: play goes back to the saved game as a whole,
// the hero with his saved sword and the chest with its Rusted Sword again, so no item is lost or
// doubled, in play and after a restart. A swap saved at a statue stays.
TEST_F(SavingTest, ALostBattleAfterASwapGoesBackToTheSavedChestsToo) {
    auto gs = newGame();
    gs->player->setPosition(384, 896);
    step();
    swapAtTheChest();
    ASSERT_EQ(gs->itemId(1), 4);
    ASSERT_EQ(gs->chests->member(0)->contents, 2);
    auto lose = [&](const std::shared_ptr<GameState>& on) {
        on->openBattle(1, 0);
        steps(90);  // its fade-in over
        auto battle = std::dynamic_pointer_cast<Battle>(on->subState);
        EXPECT_TRUE(battle);
        on->hp = 0;
        if (battle) battle->close();
        auto next = untilLeft(on);
        EXPECT_NE(next, on);
        if (next) next->encounterCurrent = 100000;
        steps(61);
        return next;
    };
    auto next = lose(gs);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->itemId(1), 2);
    EXPECT_EQ(next->chests->member(0)->contents, 4);

    shutdown();
    boot();
    continueGame();
    next = untilPlaying();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->itemId(1), 2);
    EXPECT_EQ(next->chests->member(0)->contents, 4);

    // Swapped and saved: the defeat keeps the swap on both sides.
    next->encounterCurrent = 100000;
    steps(61);
    next->player->setPosition(384, 896);
    step();
    swapAtTheChest();
    next->player->setPosition(560, 96);
    step();
    faceUpAndPressZ();
    auto after = lose(next);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->itemId(1), 4);
    EXPECT_EQ(after->chests->member(0)->contents, 2);
}

// After a statue save and a restart, Load resumes at the statue's entrance with the saved hero.
TEST_F(SavingTest, ContinueResumesAtTheSavedEntrance) {
    newGame();
    visit(0, 2, std::vector<int>{4, 33, 7, 8});
    faceUpAndPressZ();
    walk(LEFT, 3);
    shutdown();
    boot();
    continueGame();
    auto gs = untilPlaying();
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->mapId, 0);
    EXPECT_EQ(heroX(), 560);
    EXPECT_EQ(heroY(), 96);
    EXPECT_EQ(gs->level, 4);
    EXPECT_EQ(gs->exp, 33);
    EXPECT_EQ(gs->itemId(0), 7);
    EXPECT_EQ(gs->itemId(1), 8);
    EXPECT_EQ(gs->maxHp, 312);
    EXPECT_EQ(gs->hp, 312);
}

// A damaged file is no saved game: Load is refused. A foreign record gives the nearest sound game.
TEST_F(SavingTest, DamagedAndForeignSaves) {
    bootOverSlot("oy4:mainai1i2");  // a record cut short
    continueIsRefused();

    shutdown();
    {
        tovrina::util::TovSave save;
        save.bind("slot");
        save.data.setField("main", runtime::Json::parse("[9, \"x\", 99, 0, 99, -4]"));
        save.data.setField("session", runtime::Json::parse("{\"a\": 1}"));
        ASSERT_TRUE(save.flush());
    }
    boot();
    continueGame();
    auto gs = untilPlaying();
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->mapId, 2);
    EXPECT_EQ(heroX(), 768);  // entrance 0 of map 2
    EXPECT_EQ(gs->level, 6);
    EXPECT_EQ(gs->itemId(0), 1);
    EXPECT_EQ(gs->itemId(1), 2);
    EXPECT_EQ(gs->exp, 0);

    // An entrance the map does not have: play resumes at the map's entrance 0, not outside the walls.
    // Experience past what the game reaches is brought down to the most it can hold (a victory would
    // otherwise overflow it).
    shutdown();
    {
        tovrina::util::TovSave save;
        save.bind("slot");
        save.data.setField("main", runtime::Json::parse("[1, 42, 2, 1, 2, 2147483647]"));
        ASSERT_TRUE(save.flush());
    }
    boot();
    continueGame();
    gs = untilPlaying();
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->mapId, 1);
    EXPECT_EQ(heroX(), 784);
    EXPECT_EQ(heroY(), 1504);
    EXPECT_EQ(gs->exp, 329);
}
