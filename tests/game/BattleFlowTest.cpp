// A battle's screens and turns as the player meets them: the opening, the message box, the order in
// which a turn's messages come, and how a battle ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Battle.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "game/SaveRecord.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/text/TovText.h"
#include "tovrina/util/TovSave.h"

using gametest::BattleTest;
using tovrina::TovG;

namespace {

struct BattleFlowTest : BattleTest {
    bool inMenu() const { return battle->turn == Battle::COMMAND && battle->cursor->visible; }
    // Chooses the button `button` and confirms it, with the enemy's move for the turn rigged to a
    // draw in (low, high].
    void command(int button, double low, double high) {
        battle->cursorPos = button;
        step();
        down(Z);
        step();
        up(Z);
        rig([&](tovrina::math::TovRandom& r) {
            double draw = r.float_(0, 1);
            return draw > low && draw <= high;
        });
        ASSERT_TRUE(until([&] { return battle->turn != Battle::RESOLUTION || !battle->buttons->visible; }, 60));
    }
    bool battleOver() const { return !gs->subState; }
};

}  // namespace

TEST_F(BattleFlowTest, OpensOnTheEnemyWithFullMpAndTheHpCarriedOver) {
    visit(0, 2);
    gs->hp = 7;
    gs->mp = 0;
    battle = Battle::make(*gs);
    gs->openSubState(battle);
    steps(2);  // in place, then its first update
    EXPECT_EQ(battle->enemyID, 1);
    EXPECT_EQ(battle->bg->animation->frameIndex, 0);
    EXPECT_EQ(battle->enemy->animation->frameIndex, 1);
    EXPECT_EQ(gs->hp, 7);
    EXPECT_EQ(gs->mp, Progression::effectiveMaxMp(*gs));
    EXPECT_EQ(battle->hpText->text, "7 / 50");
    EXPECT_EQ(battle->mpText->text, "10 / 10");
    const std::string suffix = " the Wurm";
    ASSERT_GT(battle->enemyName.size(), suffix.size());
    EXPECT_EQ(battle->enemyName.substr(battle->enemyName.size() - suffix.size()), suffix);
    std::string first = battle->enemyName.substr(0, battle->enemyName.size() - suffix.size());
    bool listed = false;
    const runtime::Value& names = GameData::member("names");
    for (size_t i = 0; i < names.length(); ++i) listed = listed || names.at(i).asString() == first;
    EXPECT_TRUE(listed) << first;
    EXPECT_EQ(message(), "Encounter begins.");
    EXPECT_FALSE(battle->hero->visible);

    // "Encounter begins." stays 17 x 0.075 + 1 = 2.275 s: up for 137 updates of 1/60 s, then the menu
    // comes up.
    int shownFor = 1;
    while (messageUp() && shownFor < 600) {
        step();
        ++shownFor;
    }
    EXPECT_EQ(shownFor, 138);
    step();
    EXPECT_TRUE(inMenu());
    EXPECT_TRUE(battle->hero->visible);
    EXPECT_EQ(battle->enemy->color, 0x000000) << "drawn black beside the menu";

    battle->close();
    step();
    fight(13, 2);
    EXPECT_EQ(battle->enemyName, "Morvath");
    EXPECT_EQ(battle->bg->animation->frameIndex, 2);
}

// Each battle shows its own enemy: the picture's cell is the enemy's row, Morvath's included, and
// two enemies on the same background draw different scenes.
TEST_F(BattleFlowTest, TheEnemyPictureIsTheFoughtEnemysRow) {
    visit();
    steps(70);  // the map's own fade-in is over
    const int last = GameData::rows("enemies") - 1;
    ASSERT_EQ(last, 13);
    std::vector<std::vector<uint32_t>> scenes;
    for (int row = 1; row <= last; ++row) {
        fight(row, 0);
        EXPECT_EQ(battle->enemy->animation->frameIndex, row);
        if (row <= 2) {
            steps(30);  // the fade from white is over; the opening message is still up
            std::vector<uint32_t> scene;
            for (int y = 22; y < 125; ++y)
                for (int x = 22; x < 218; ++x) scene.push_back(pixel(x, y));
            scenes.push_back(scene);
        }
        battle->close();
        step();
    }
    int differing = 0;
    for (size_t i = 0; i < scenes[0].size(); ++i) differing += scenes[0][i] != scenes[1][i];
    EXPECT_GT(differing, 0) << "the Wurm's scene and the Time Twister's";
}

TEST_F(BattleFlowTest, TheFirstZCompletesAMessageAndTheNextClosesIt) {
    visit();
    fight(1);
    battle->setFlavorText("A rather long message that takes a while to type out.", false);
    step();
    EXPECT_FALSE(battle->FTdone);
    EXPECT_NE(battle->flavorText->text, battle->flavorText->_finalText);
    down(Z);
    step();
    up(Z);
    step();
    EXPECT_TRUE(battle->FTdone);
    EXPECT_TRUE(messageUp());
    down(Z);
    step();
    EXPECT_FALSE(messageUp());
    EXPECT_EQ(battle->flavorText->text, battle->flavorText->_finalText) << "shown whole before it closed";
}

TEST_F(BattleFlowTest, AnEnemyThatDefendsSpeaksFirstAndItsBonusCountsAgainstTheHerosBlow) {
    visit(0, 2, 1, 6);  // attack 12 + 8
    fight(3);           // Counterfeit Steel: defence 4, intelligence 3
    ASSERT_TRUE(toMenu());
    gs->accuracy = 10;
    shown.clear();
    command(0, 0.125, 0.25);  // it defends
    ASSERT_TRUE(pressThrough([&] { return inMenu(); }));
    const std::string name = battle->enemyName;
    EXPECT_EQ(shown, (std::vector<std::string>{name + " braces itself!", name + "'s defence is temporarily risen by 2!",
                                               "Rudo swings his Claymore!", "Rudo hits " + name + " for 14!"}));
    EXPECT_EQ(battle->enemyHealth, 32 - 14);
}

TEST_F(BattleFlowTest, DefendHealsThenItsBonusCountsAgainstTheEnemysBlowOfTheTurn) {
    visit(0, 2);  // base defence 10
    fight(3);     // Counterfeit Steel: attack 32
    ASSERT_TRUE(toMenu());
    gs->hp = 20;
    battle->enemyAccuracy = 10;
    shown.clear();
    command(3, 0, 0.125);  // it attacks
    ASSERT_TRUE(pressThrough([&] { return inMenu(); }));
    const std::string name = battle->enemyName;
    EXPECT_EQ(shown, (std::vector<std::string>{"Rudo braces himself!",
                                               "Rudo's defence is temporarily risen by 5! Rudo heals half of his HPs!",
                                               name + " swings at Rudo!", name + " hits for 17!"}));
    EXPECT_EQ(gs->hp, 30 - 17);
}

TEST_F(BattleFlowTest, DefeatReturnsToTheLastSaveAfterAFadeToBlack) {
    visit(0, 1);
    SaveRecord::Resume saved;
    saved.map = 1;
    saved.entrance = 2;
    saved.level = 3;
    saved.exp = 9;
    gs->save->data.setField("session", GameData::deepCopy(GameData::member("save").at(6)));
    ASSERT_TRUE(SaveRecord::writeGame(*gs->save, saved));
    fight(3);
    ASSERT_TRUE(toMenu());
    gs->hp = 1;
    battle->enemyAccuracy = 10;
    command(0, 0, 0.125);  // the enemy attacks
    ASSERT_TRUE(pressThrough([&] { return battle->turn == Battle::DEFEAT && battle->closing; }));
    EXPECT_EQ(message(), "Rudo has been defeated.");
    EXPECT_EQ(playing("assets/sounds/die.ogg"), 1);
    ASSERT_TRUE(pressThrough([&] { return !messageUp(); }));
    auto before = gs;
    ASSERT_TRUE(until([&] { return state<GameState>() != before; }, 90));
    auto next = state<GameState>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->mapId, 1);
    EXPECT_EQ(next->entrance, 2);
    EXPECT_EQ(next->level, 3);
    EXPECT_EQ(next->exp, 9);
    EXPECT_EQ(next->hp, Progression::effectiveMaxHp(*next));
    gs = nullptr;
    battle = nullptr;
}

TEST_F(BattleFlowTest, PoisonFellingBothSidesInOneTurnIsADefeat) {
    visit();
    fight(1);
    ASSERT_TRUE(toMenu());
    gs->hp = 2;
    battle->enemyHealth = 1;
    battle->poison = {{true, 4}, {true, 4}};
    command(3, 0.9, 1);
    EXPECT_EQ(gs->hp, 0);
    EXPECT_LE(battle->enemyHealth, 0);
    ASSERT_TRUE(until([&] { return battle->turn == Battle::DEFEAT && messageUp(); }, 5));
    EXPECT_EQ(message(), "Rudo has been defeated.");
}

TEST_F(BattleFlowTest, AVictoryOnMapOneResumesItsMusicAndOnMapZeroDoesNot) {
    for (int map : {1, 0}) {
        visit(map, 6);
        steps(70);
        if (gs->bgm->get_playing()) gs->bgm->pause();  // as an encounter leaves it
        fight(1);
        ASSERT_TRUE(toMenu());
        command(0, 0.9, 1);
        gs->accuracy = 10;
        ASSERT_TRUE(pressThrough([&] { return battleOver(); }));
        EXPECT_EQ(shown.back().rfind("Rudo has killed ", 0), 0u);
        EXPECT_EQ(gs->bgm->get_playing(), map == 1) << map;
        shown.clear();
    }
}

TEST_F(BattleFlowTest, AFlightClosesTheBattleOnceItsMessageIsGone) {
    visit(1, 1);
    fight(1);
    ASSERT_TRUE(toMenu());
    shown.clear();
    gs->accuracy = 10;
    command(2, 0, 0.125);
    ASSERT_TRUE(pressThrough([&] { return battleOver(); }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Rudo tries to flee!", "Rudo got away!"}))
        << "the enemy's swing is dropped";
    EXPECT_TRUE(gs->bgm->get_playing());
}

// Messages closed as fast as the keys allow: a turn can be over before the hero picture has slid
// out of the scene, and the menu must still come back every time.
TEST_F(BattleFlowTest, FastKeysNeverLeaveTheBattleWithoutAMenu) {
    visit(0, 3);  // knows Dodge (the list's row 3)
    fight(3);
    ASSERT_TRUE(toMenu());
    gs->maxHp = 100000;
    gs->hp = 100000;
    battle->enemyHealth = 100000;
    // Turns of three short messages: the preparation, then the enemy's swing and the dodge, or its
    // two defence messages.
    for (int turn = 0; turn < 20; ++turn) {
        gs->mp = 100;
        battle->cursorPos = 1;
        ASSERT_TRUE(pressThrough([&] { return battle->commandText->visible; }, 5)) << turn;
        battle->cursorPos = 3;
        battle->setCommandText();
        ASSERT_TRUE(pressThrough([&] { return battle->turn == Battle::RESOLUTION; }, 5)) << turn;
        ASSERT_TRUE(pressThrough([&] { return inMenu(); }, 300)) << "turn " << turn << " never came back";
    }
}

// An effect animation outlives the message that came with it when the player closes the message at
// once; its end must not resolve an entry of the next turn.
TEST_F(BattleFlowTest, AnEffectEndingAfterItsTurnLeavesTheNextTurnAlone) {
    visit(0, 1);
    fight(3);
    ASSERT_TRUE(toMenu());
    gs->maxHp = gs->hp = 1000;
    battle->enemyAccuracy = 10;
    battle->turn = Battle::RESOLUTION;
    battle->buttons->set_visible(false);
    battle->cursor->set_visible(false);
    battle->stack = {"e_Attack"};
    battle->clearStack();
    ASSERT_TRUE(battle->effect->visible);
    battle->flavorText->set_visible(false);  // closed at once: the stack is empty, the turn over
    battle->clearStack();
    ASSERT_EQ(battle->turn, Battle::COMMAND);
    battle->stack = {"p_Attack", "s_Rudo swings his Wooden Sword!"};  // the next command
    battle->turn = Battle::RESOLUTION;
    ASSERT_TRUE(until([&] { return !battle->effect->visible; }, 30));
    EXPECT_EQ(battle->stack.size(), 2u);
    EXPECT_FALSE(messageUp());
}

TEST_F(BattleFlowTest, F4TogglesFullScreenInBattle) {
    visit();
    fight(1);
    bool before = TovG::get_fullscreen();
    tap(F4);
    EXPECT_NE(TovG::get_fullscreen(), before);
}
