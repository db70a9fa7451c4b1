// The battle's command menu and spell list, driven by keys on a live battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Battle.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/text/TovText.h"

using gametest::BattleTest;

namespace {

// Drives the command menu and the spell list with key presses, and reads the outcome from the
// cursor, the hint panel, the turn and the stack of entries waiting to be resolved. menu() opens a
// battle and waits for the buttons. press() makes a whole key stroke, while confirm() leaves Z
// down so that the stack can be read before the next step starts to use it up; release() then lets
// the turn run. Tests often set cursorPos directly and take a step before pressing a key.
struct BattleCommandMenuTest : BattleTest {
    // A battle against a Wurm, waiting in the command menu.
    void menu(int level, int armour = 1, int weapon = 2) {
        visit(0, level, armour, weapon);
        fight(1);
        // ASSERT ends only this helper. If the menu does not come up, the failure is recorded and
        // the calling test carries on.
        ASSERT_TRUE(toMenu());
    }
    // Keys pressed together in one step, then released.
    void press(std::initializer_list<int> keys) {
        for (int key : keys) down(key);
        step();
        for (int key : keys) up(key);
        // The step with the keys up lets the release register, so that the same key pressed again
        // counts as a new press.
        step();
    }
    // Z goes down: the command is confirmed in this step, before the turn starts in the next one.
    void confirm() {
        down(Z);
        step();
    }
    void release() {
        up(Z);
        step();
    }
    // This counts blips that are sounding now, so the number falls again as they end. Tests
    // compare it before and after a key, with older blips already over.
    int blips() const { return playing("assets/sounds/blip.ogg"); }
    std::string hint() const { return battle->informationText->text; }
    bool panel() const { return battle->information->visible && battle->informationText->visible; }
    double cursorY() const { return battle->cursor->y; }
};

}  // namespace

TEST_F(BattleCommandMenuTest, ArrowsMoveTheCursorOverTheTwoByTwoButtons) {
    menu(1);
    // The buttons are numbered 0 and 1 on the top row, 2 and 3 below: RIGHT adds 1 and DOWN adds
    // 2, so both in one step lead from 0 to 3. At an edge the cursor stays where it is and does
    // not wrap round.
    struct Case {
        int from;
        std::vector<int> keys;  // pressed in one step
        int to;
        double x, y;
        std::string hint;
    } cases[] = {
        {0, {RIGHT, DOWN}, 3, 121, 182, "Brace yourself and heal"},
        {0, {LEFT}, 0, 25, 154, "Attack with your weapon"},
        {0, {UP}, 0, 25, 154, "Attack with your weapon"},
        {0, {RIGHT}, 1, 121, 154, "Cast a spell you've learned"},
        {1, {RIGHT}, 1, 121, 154, "Cast a spell you've learned"},
        {3, {LEFT, UP}, 0, 25, 154, "Attack with your weapon"},
        {1, {DOWN, LEFT}, 2, 25, 182, "Flee without regaining HP"},
        {2, {DOWN}, 2, 25, 182, "Flee without regaining HP"},
    };
    for (const auto& c : cases) {
        battle->cursorPos = c.from;
        step();
        steps(30);  // earlier blips are over
        int before = blips();
        for (int key : c.keys) down(key);
        step();
        EXPECT_EQ(battle->cursorPos, c.to) << c.from;
        // Each arrow that moves the cursor blips by itself, so a diagonal move gives two. An arrow
        // stopped at the edge is silent here, unlike UP on the first row of the spell list.
        EXPECT_EQ(blips() - before, c.to == c.from ? 0 : static_cast<int>(c.keys.size())) << c.from;
        for (int key : c.keys) up(key);
        step();
        EXPECT_EQ(battle->cursor->x, c.x);
        EXPECT_EQ(cursorY(), c.y);
        EXPECT_EQ(hint(), c.hint);
        EXPECT_TRUE(panel());
    }
    EXPECT_EQ(battle->turn, Battle::COMMAND);
}

TEST_F(BattleCommandMenuTest, ButtonsPutTheHerosEntriesOnTheStack) {
    menu(2, 3, 6);               // base defence 10
    battle->enemyHealth = 1000;  // lives through the turns
    confirm();
    EXPECT_EQ(battle->turn, Battle::RESOLUTION);
    // Entries are taken from the back, so the announcement written last is shown first and the
    // attack follows it.
    EXPECT_EQ(battle->stack, (std::vector<std::string>{"p_Attack", "s_Rudo swings his Claymore!"}));
    release();
    ASSERT_TRUE(pressThrough([&] { return battle->turn == Battle::COMMAND && battle->cursor->visible; }));

    battle->cursorPos = 3;
    step();
    confirm();
    EXPECT_EQ(battle->addedDefence, 5) << "half the base defence";
    // Read from the back: he braces himself, the defence is carried out, then its result is told.
    EXPECT_EQ(battle->stack,
              (std::vector<std::string>{"sP_Rudo's defence is temporarily risen by 5! Rudo heals half of his HPs!",
                                        "p_Defend", "s_Rudo braces himself!"}));
    release();
    ASSERT_TRUE(pressThrough([&] { return battle->turn == Battle::COMMAND && battle->cursor->visible; }));
    EXPECT_EQ(battle->cursorPos, 3) << "the cursor stays on the last command";

    battle->cursorPos = 2;
    step();
    confirm();
    EXPECT_EQ(battle->stack, (std::vector<std::string>{"p_Flee", "s_Rudo tries to flee!"}));
}

TEST_F(BattleCommandMenuTest, AttackAnnouncesTheWeaponFirst) {
    menu(1, 1, 6);  // a Claymore
    press({Z});
    // message() gives the last text started even when nothing is on view, so the wait also asks
    // for a visible message in the resolving turn.
    ASSERT_TRUE(until([&] { return messageUp() && battle->turn == Battle::RESOLUTION; }));
    EXPECT_EQ(message(), "Rudo swings his Claymore!");
}

TEST_F(BattleCommandMenuTest, NoSpellsBringsTheMenuBackAfterTheMessage) {
    menu(1);
    battle->cursorPos = 1;
    step();
    press({Z});
    EXPECT_EQ(message(), "No spells!");
    EXPECT_FALSE(battle->cursor->visible);
    EXPECT_FALSE(battle->buttons->visible);
    EXPECT_EQ(battle->turn, Battle::COMMAND);
    // No key is pressed here, so the message has to close by itself, within 200 steps of 1/60 s,
    // about 3.3 s.
    ASSERT_TRUE(until([&] { return battle->cursor->visible; }, 200));
    EXPECT_TRUE(battle->buttons->visible);
    EXPECT_FALSE(messageUp());
    EXPECT_TRUE(battle->stack.empty());
}

TEST_F(BattleCommandMenuTest, TheSpellListShowsCostsAgainstTheMpAndRefusesWhatCannotBePaid) {
    menu(2);  // S. Mend (15) and Inferno (5), 10 MP
    battle->cursorPos = 1;
    step();
    press({Z});
    ASSERT_TRUE(battle->commandText->visible);
    EXPECT_FALSE(battle->buttons->visible);
    // The list uses the same cursorPos as the buttons, so opening it moves the cursor from 1, the
    // Spell button, to row 0, the way back.
    EXPECT_EQ(battle->cursorPos, 0);
    EXPECT_EQ(battle->commandText->text, "Back (X)\n15/10 - S. Mend\n5/10 - Inferno");
    EXPECT_EQ(hint(), "Return to battle menu");
    EXPECT_EQ(battle->cursor->animation->get_name(), "2");

    down(DOWN);
    step();
    up(DOWN);
    // A held arrow moves the cursor every ten steps in this list, so this wait lets that pause run
    // out before the next key.
    steps(10);
    EXPECT_EQ(battle->cursorPos, 1);
    EXPECT_EQ(cursorY(), 142);
    EXPECT_EQ(hint(), "Heal 25 HPs");
    press({Z});
    EXPECT_EQ(battle->turn, Battle::COMMAND) << "S. Mend costs more than 10 MP";
    EXPECT_TRUE(battle->stack.empty());

    down(DOWN);
    step();
    up(DOWN);
    steps(10);
    EXPECT_EQ(hint(), "Weak fire attack");
    confirm();
    EXPECT_EQ(battle->turn, Battle::RESOLUTION);
    // The 1 in the entry is the spell's own number, not its row in the list, which is 2 for
    // Inferno. At a cost of 5 out of 10 MP it can be paid, where S. Mend could not.
    EXPECT_EQ(battle->stack, (std::vector<std::string>{"p_Spell-1", "sP_Rudo casts Inferno!"}));
    EXPECT_EQ(battle->cursorPos, 1) << "the menu comes back on Spell";
}

TEST_F(BattleCommandMenuTest, HeldArrowsRepeatAndTheListScrollsPastTheLastSpell) {
    menu(6);  // twelve spells
    battle->cursorPos = 1;
    step();
    press({Z});
    ASSERT_EQ(battle->cursorPos, 0);

    down(DOWN);
    std::vector<int> moves;  // the step of each move
    // 150 steps at ten steps a move are enough to pass row 12, where the twelfth spell stands
    // below the way back.
    for (int i = 1; i <= 150; ++i) {
        int before = battle->cursorPos;
        step();
        if (battle->cursorPos != before) moves.push_back(i);
    }
    up(DOWN);
    step();
    // A gap needs two moves; with fewer, the loop below would check nothing and pass.
    ASSERT_GE(moves.size(), 2u);
    // 0.15 s run down by steps of 1/60 s: the ninth step leaves a rounding crumb above 0, so the key
    // repeats on the tenth.
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_EQ(moves[i] - moves[i - 1], 10) << i;
    EXPECT_GT(battle->cursorPos, 13) << "past the last spell";
    // Row 1 sits at 142 and lines are 9 apart, so the eighth line, index 7, is at 142 + 6 x 9 =
    // 196. Beyond it the text scrolls and the cursor stays put.
    EXPECT_EQ(cursorY(), 196) << "the cursor stays on the eighth line";
    EXPECT_FALSE(panel());
    EXPECT_EQ(hint(), "") << "no spell to describe";
    EXPECT_NE(battle->commandText->text.find("Back"), 0u);
    int row = battle->cursorPos;
    press({Z});
    EXPECT_EQ(battle->turn, Battle::COMMAND) << "a row past the last spell cannot be chosen";
    EXPECT_EQ(battle->cursorPos, row);

    battle->cursorPos = 8;
    // cursorPos was set without a key, so the visible part of the list has to be rebuilt by hand.
    battle->setCommandText();
    step();
    // Eight lines fit. With the cursor on row 8 the window holds rows 1 to 8, so only the way back
    // has scrolled off and Intoxic is on the last line.
    EXPECT_EQ(battle->commandText->text,
              "15/387 - S. Mend\n5/387 - Inferno\n2/387 - Dodge\n8/387 - Flake\n4/387 - Shield\n15/387 - Bolt\n"
              "30/387 - L. Mend\n10/387 - Intoxic");
    EXPECT_EQ(cursorY(), 196);
}

TEST_F(BattleCommandMenuTest, UpStopsAtTheFirstRowAndXOrBackCloseTheList) {
    menu(2);
    battle->cursorPos = 1;
    step();
    press({Z});
    steps(30);
    int before = blips();
    down(UP);
    step();
    up(UP);
    step();
    EXPECT_EQ(battle->cursorPos, 0);
    EXPECT_EQ(blips() - before, 1) << "the blip still plays";

    press({X});
    EXPECT_FALSE(battle->commandText->visible);
    EXPECT_TRUE(battle->buttons->visible);
    // Closing the list puts the cursor back on Spell, the button that opened it, not on the list
    // row it had left.
    EXPECT_EQ(battle->cursorPos, 1);

    press({Z});
    ASSERT_TRUE(battle->commandText->visible);
    press({Z});  // row 0, "Back (X)"
    EXPECT_FALSE(battle->commandText->visible);
    EXPECT_EQ(battle->cursorPos, 1);
    EXPECT_EQ(battle->turn, Battle::COMMAND);
}

TEST_F(BattleCommandMenuTest, DodgeAndShieldArePreparedWithoutASpellAction) {
    menu(4);  // spells 9, 1, 11, 3, 12, 5, 10
    for (auto [row, entry] :
         {std::pair{3, "sP_Rudo prepares to dodge!"}, std::pair{5, "sP_Rudo prepares to shield himself!"}}) {
        battle->cursorPos = 1;
        step();
        press({Z});
        // Row 3 holds spell 11, Dodge, and row 5 spell 12, Shield, since row 0 is the way back.
        battle->cursorPos = row;
        battle->setCommandText();
        step();
        int mp = gs->mp;
        confirm();
        EXPECT_EQ(battle->turn, Battle::RESOLUTION);
        // Other spells put a p_Spell entry beneath their message. These two have the message
        // alone, because preparing has nothing more to resolve in the hero's turn.
        EXPECT_EQ(battle->stack, (std::vector<std::string>{entry}));
        release();
        EXPECT_EQ(gs->mp, mp) << "paid when used";
        ASSERT_TRUE(pressThrough([&] { return battle->turn == Battle::COMMAND && battle->cursor->visible; }));
        battle->stack.clear();
    }
    EXPECT_TRUE(battle->readyToDodge);
    EXPECT_TRUE(battle->readyToShield);
}

TEST_F(BattleCommandMenuTest, ZOnAShownMessageDoesNotReachTheMenu) {
    menu(1);
    battle->cursor->set_visible(false);
    battle->setFlavorText("a message being read");
    // The cursor is still on Attack. If this Z reached the menu as well, the turn would leave
    // COMMAND and the stack would hold the attack's entries.
    press({Z});
    EXPECT_EQ(battle->turn, Battle::COMMAND);
    EXPECT_TRUE(battle->stack.empty());
    EXPECT_TRUE(battle->FTdone) << "the message handling took the Z";
}
