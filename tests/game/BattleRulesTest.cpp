// The rules of a battle's actions, each resolved on a live battle with the engine's generator rigged
// to the rolls the case needs.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Battle.h"
#include "game/BattleRules.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"

using gametest::BattleTest;

namespace {

using BattleRulesTest = BattleTest;

// Gives the name of the animation on the battle's effect sprite only while that sprite is visible.
// A test that compares it with a name therefore checks two things at once: the right animation was
// chosen, and it is on view. A hidden effect and an effect without a named animation both read as
// empty text.
std::string effectShown(const Battle& battle) {
    if (!battle.effect->visible) return "";
    return battle.effect->animation->get_name().value_or("");
}

}  // namespace

// The added accuracy joins the base first and the sum is then held to 1 to 10; a roll up to that
// figure hits. So 8 - 3 = 5 hits on a 5 and not on a 6, while 2 - 3 = -1 becomes 1 and still hits
// on a 1.
TEST_F(BattleRulesTest, AccuracyIsBoundedToOneToTenAndHitsWhenItReachesTheRoll) {
    visit();
    fight(1);
    struct Case {
        int accuracy, added, roll;
        bool hit;
    } cases[] = {{8, 0, 8, true}, {8, 0, 9, false}, {12, 0, 10, true}, {8, -3, 5, true}, {8, -3, 6, false},
                 {2, -3, 1, true}, {2, -3, 2, false}, {1, 0, 1, true}};
    for (const auto& c : cases) {
        gs->accuracy = c.accuracy;
        // Slot 0 of addedAccuracy is the hero's, slot 1 the enemy's.
        battle->addedAccuracy[0] = c.added;
        rigRolls({c.roll});
        EXPECT_EQ(BattleRules::hits(BattleRules::heroAccuracy(*battle)), c.hit)
            << c.accuracy << c.added << " roll " << c.roll;
    }
    // 14 - 3 = 11 is cut to 10. Bounding before the addition would give 10 - 3 = 7, so this case
    // pins the order of the two steps.
    battle->enemyAccuracy = 14;
    battle->addedAccuracy[1] = -3;
    EXPECT_EQ(BattleRules::enemyAccuracy(*battle), 10);
}

// The blows run on one battle without a reset, so the hero's health carries over: 20, then 19
// after the blow for 1, then 15 after the blow for 4, which the final miss must leave alone.
TEST_F(BattleRulesTest, BlowsDealAtLeastOneAndMissesSaySo) {
    visit();  // attack 5, defence 4
    fight(1);
    const std::string name = battle->enemyName;
    // Attack 5 against defence 10 comes to -5, which is raised to 1. The enemy's blow below meets
    // the same floor with 3 - 4 = -1.
    battle->enemyDef = 10;
    rigRolls({1});
    BattleRules::heroAttack(*battle);
    EXPECT_EQ(message(), "Rudo hits " + name + " for 1!");
    EXPECT_EQ(battle->enemyHealth, 9);
    EXPECT_EQ(effectShown(*battle), "slash");
    EXPECT_FALSE(battle->clearTheStack) << "the slash's end moves the stack on";

    battle->enemyAtk = 3;
    rigRolls({1});
    BattleRules::enemyAttack(*battle);
    EXPECT_EQ(message(), name + " hits for 1!");
    EXPECT_EQ(gs->hp, 19);
    EXPECT_EQ(effectShown(*battle), "harm");

    battle->enemyAtk = 10;
    battle->addedDefence = 2;
    rigRolls({1});
    BattleRules::enemyAttack(*battle);
    EXPECT_EQ(message(), name + " hits for 4!") << "10 - 4 - 2";

    // Accuracy 1 is the lowest bound, so a roll of 2 is already enough to miss.
    gs->accuracy = 1;
    rigRolls({2});
    BattleRules::heroAttack(*battle);
    EXPECT_EQ(message(), "Missed!");
    EXPECT_TRUE(battle->clearTheStack);
    rigRolls({10});
    BattleRules::enemyAttack(*battle);
    EXPECT_EQ(message(), name + " missed!");
    EXPECT_EQ(gs->hp, 15);
}

// The cost of 5 MP is taken on a plain hit, a weak point, a resisted cast and a miss alike. A
// resisted cast still plays the fire, since the spell did reach its target.
TEST_F(BattleRulesTest, InfernoFindsWeakPointsAndResistanceAndIsPaidForAlways) {
    visit();  // magic attack 2
    struct Case {
        int row;
        int roll;
        int damage;
        // The word "miss" is a marker for the loop, not text on screen: a miss shows a message
        // without the enemy's name, so it cannot be built like the others.
        std::string text;  // after the enemy's name
    } cases[] = {{2, 1, 10, ""}, {1, 1, 18, "'s weakpoint was hit! "}, {8, 1, 0, " resists that spell."},
                 {1, 10, 0, "miss"}};
    for (const auto& c : cases) {
        fight(c.row);
        const std::string name = battle->enemyName;
        int health = battle->enemyHealth;
        gs->mp = 10;
        rigRolls({c.roll});
        BattleRules::heroSpell(*battle, 1);
        EXPECT_EQ(gs->mp, 5) << c.row;
        // The health is not stopped at zero by the spell. The enemy of row 1 has 10 health and
        // takes 18, so -8 is expected here.
        EXPECT_EQ(battle->enemyHealth, health - c.damage) << c.row;
        if (c.text == "miss") {
            EXPECT_EQ(message(), "Missed!");
        } else if (c.damage == 0) {
            EXPECT_EQ(message(), name + c.text);
            EXPECT_EQ(effectShown(*battle), "fire");
        } else {
            EXPECT_EQ(message(), (c.text.empty() ? "" : name + c.text) + "Rudo hits " + name + " for " +
                                     std::to_string(c.damage) + "!");
            EXPECT_EQ(effectShown(*battle), "fire");
        }
        // Each row needs a fight of its own, so this one is closed and given a step to end before
        // the next begins.
        battle->close();
        step();
    }
}

// The same cast is made twice, with a hit and then a miss. The hit takes the full 56 from 125 and
// leaves 69, which the miss must not change.
TEST_F(BattleRulesTest, EnemySpellDamageIgnoresDefence) {
    visit(0, 3, 11, 12);  // a strong defence: base 25 and a steel chestplate
    fight(8);             // Living Flame knows Inferno and Enderno
    rigRolls({1});
    BattleRules::enemySpell(*battle, 2);
    EXPECT_EQ(message(), battle->enemyName + " hits Rudo for 56!");
    EXPECT_EQ(gs->hp, 125 - 56);
    EXPECT_EQ(effectShown(*battle), "harm");
    rigRolls({10});
    BattleRules::enemySpell(*battle, 2);
    EXPECT_EQ(message(), "Missed!");
    EXPECT_EQ(gs->hp, 125 - 56);
}

// Fleeing is rolled against the hero's accuracy, 8 here, so an 8 gets away and a 9 does not.
// Morvath's row uses a 1, which hits at any accuracy, so the refusal can only come from the enemy
// himself.
TEST_F(BattleRulesTest, FleeingSucceedsOnAHitExceptFromMorvath) {
    visit();
    struct Case {
        int row, roll;
        std::string text;
        bool away;
    } cases[] = {{1, 8, "Rudo got away!", true},
                 {1, 9, "But Rudo couldn't get away!", false},
                 {13, 1, "But Rudo knows he must finish off Morvath.", false}};
    for (const auto& c : cases) {
        fight(c.row);
        // Two entries wait on the stack, so that a failed flight can be seen to keep them and a
        // successful one to drop them.
        battle->stack = {"e_Attack", "s_pending"};
        rigRolls({c.roll});
        BattleRules::flee(*battle);
        EXPECT_EQ(message(), c.text);
        EXPECT_EQ(battle->closing, c.away);
        EXPECT_EQ(battle->stack.empty(), c.away) << "a flight drops the enemy's pending action";
        EXPECT_TRUE(battle->clearTheStack);
        // The flag is lowered by hand and the fight ended directly, so every row finishes the same
        // way whether or not the hero got away.
        battle->closing = false;
        battle->close();
        step();
    }
}

// The gain is half of the present health, rounded down: 10 + 5 = 15, 30 + 15 = 45 cut to 40, and 1
// + 0 = 1. The maximum is raised to 40 first because the starting 20 would cap the first two cases
// too early or out of range.
TEST_F(BattleRulesTest, DefendHealsHalfUpToTheMaximumAndGoesOnAtOnce) {
    visit();
    fight(1);
    gs->maxHp = 40;
    for (auto [before, after] : {std::pair{10, 15}, std::pair{30, 40}, std::pair{1, 1}}) {
        gs->hp = before;
        battle->stack = {"sP_bonus"};
        BattleRules::defend(*battle);
        EXPECT_EQ(gs->hp, after) << before;
        EXPECT_EQ(message(), "bonus");
    }
}

// Each tick is an eighth of full health, rounded down: 20 / 8 = 2 for the hero and 10 / 8 = 1 for
// the enemy. Taken from present health, the hero's ticks would be 2, 2, 2 and 1, and the total
// below would be 7 instead of 8.
TEST_F(BattleRulesTest, PoisonTicksAnEighthOfFullHealthForFourTurns) {
    visit();  // 20 HP in all
    fight(1);  // Wurm: 10 health
    const std::string name = battle->enemyName;
    // The array holds the hero's flag and turns left, then the enemy's flag and turns left;
    // darkness has the same layout.
    battle->poison = {1, 4, 1, 4};
    std::vector<std::vector<std::string>> stacks;
    for (int turn = 0; turn < 5; ++turn) {
        battle->stack.clear();
        BattleRules::statusTicks(*battle);
        stacks.push_back(battle->stack);
    }
    EXPECT_EQ(gs->hp, 20 - 4 * 2);
    EXPECT_EQ(battle->enemyHealth, 10 - 4 * 1);
    EXPECT_EQ(stacks[0], (std::vector<std::string>{"s_Rudo is hurt by the poison!", "s_" + name + " is hurt by the poison!"}));
    // The stack is played from its back, so the hurt is shown before the cure although it stands
    // after it here. The fourth turn still does damage.
    EXPECT_EQ(stacks[3], (std::vector<std::string>{"s_Rudo is no longer poisoned!", "s_Rudo is hurt by the poison!",
                                                   "s_" + name + " is no longer poisoned!",
                                                   "s_" + name + " is hurt by the poison!"}));
    EXPECT_TRUE(stacks[4].empty());
    EXPECT_EQ(battle->poison, (std::array<int, 4>{0, 0, 0, 0}));
}

// The enemy starts with one turn left, which shows the last turn in a single call: he is told he
// can see again, yet still pays the 3 for that turn.
TEST_F(BattleRulesTest, BlindnessCostsThreeAccuracyForFiveTurnsTheLastIncluded) {
    visit();
    fight(1);
    const std::string name = battle->enemyName;
    battle->darkness = {1, 5, 1, 1};
    BattleRules::statusTicks(*battle);
    EXPECT_EQ(battle->stack, (std::vector<std::string>{"s_Rudo is blinded by the darkness!", "s_" + name + " can see again!",
                                                       "s_" + name + " is blinded by the darkness!"}));
    EXPECT_EQ(battle->addedAccuracy, (std::array<int, 2>{-3, -3}));
    for (int turn = 2; turn <= 6; ++turn) {
        battle->stack.clear();
        // The penalty is wiped before each turn; otherwise the one from turn 5 would still be
        // there on turn 6 and hide that the blindness has ended.
        battle->addedAccuracy = {0, 0};
        BattleRules::statusTicks(*battle);
        EXPECT_EQ(battle->addedAccuracy[0], turn <= 5 ? -3 : 0) << turn;
    }
    EXPECT_EQ(battle->darkness[0], 0);
}

// A status spell lands when the roll is above the resistance, so here high rolls are good, the
// reverse of a hit. Against resistance 1 a 2 takes and a 1 does nothing.
TEST_F(BattleRulesTest, HeroStatusSpellsTakeAboveTheEnemysResistance) {
    visit(0, 6);
    fight(1);  // Wurm: resistance 1
    const std::string name = battle->enemyName;
    rigRolls({2});
    BattleRules::heroSpell(*battle, 8);
    EXPECT_EQ(message(), name + " is blinded!");
    EXPECT_EQ(effectShown(*battle), "blind");
    EXPECT_EQ(battle->darkness, (std::array<int, 4>{0, 0, 1, 5}));
    battle->darkness[3] = 2;
    rigRolls({2});
    BattleRules::heroSpell(*battle, 8);
    EXPECT_EQ(battle->darkness[3], 5) << "casting again starts the count again";
    rigRolls({1});
    BattleRules::heroSpell(*battle, 7);
    EXPECT_EQ(message(), "But nothing happens.");
    EXPECT_EQ(battle->poison[2], 0);
    rigRolls({10});
    BattleRules::heroSpell(*battle, 7);
    EXPECT_EQ(message(), name + " is poisoned!");
    EXPECT_EQ(battle->poison, (std::array<int, 4>{0, 0, 1, 4}));

    int full = Progression::effectiveMaxHp(*gs);
    // With only 10 health missing, the heal of 25 is cut to 10, so the message and the real gain
    // differ.
    gs->hp = full - 10;
    int mp = gs->mp;
    BattleRules::heroSpell(*battle, 9);
    EXPECT_EQ(message(), "Rudo heals 25 HPs!") << "the spell's figure, though the cap cut the gain";
    EXPECT_EQ(gs->hp, full);
    EXPECT_EQ(gs->mp, mp - 15);
}

// No roll is rigged, unlike for the hero's own status spells. A second cast meets a hero already
// afflicted and must leave the count at 2, where a renewal would put it back to 4.
TEST_F(BattleRulesTest, EnemyStatusSpellsDoNotRenewTheHerosStatus) {
    visit();
    fight(12);  // Priest
    BattleRules::enemySpell(*battle, 7);
    EXPECT_EQ(message(), "Rudo is poisoned!");
    EXPECT_EQ(effectShown(*battle), "poison");
    battle->poison[1] = 2;
    BattleRules::enemySpell(*battle, 7);
    EXPECT_EQ(message(), "But Rudo is already poisoned!");
    EXPECT_EQ(battle->poison[1], 2);
    BattleRules::enemySpell(*battle, 8);
    EXPECT_EQ(message(), "Rudo is blinded!");
    EXPECT_EQ(battle->darkness, (std::array<int, 4>{1, 5, 0, 0}));
    BattleRules::enemySpell(*battle, 8);
    EXPECT_EQ(message(), "But Rudo is already blinded!");
}

// An action that shows nothing: the enemy's heal shows only its animation, whose end moves the stack
// on; a spell that neither harms nor carries a status shows nothing at all and the stack moves on at
// once, never waiting on nothing.
TEST_F(BattleRulesTest, ActionsThatShowNoMessageStillMoveTheStackOn) {
    visit();
    fight(5);
    ASSERT_TRUE(toMenu());
    battle->turn = Battle::RESOLUTION;
    // The last entry is played first: the heal runs, and the message below it must wait until the
    // animation is over.
    battle->stack = {"s_after the heal", "e_Spell-9"};
    battle->clearStack();
    EXPECT_EQ(effectShown(*battle), "heal");
    EXPECT_FALSE(messageUp());
    // The message needs time to come up, so the battle is stepped, with 120 as the limit that
    // keeps a stuck stack from hanging the test.
    ASSERT_TRUE(until([&] { return messageUp(); }, 120));
    EXPECT_EQ(message(), "after the heal");
    EXPECT_EQ(battle->enemyHealth, battle->enemyMaxHealth);

    battle->stack = {"s_after nothing", "e_Spell-11"};
    battle->clearStack();
    EXPECT_EQ(message(), "after nothing");
}

// Dodge costs 2 MP and Shield 4, so 7 falls to 5 and then to 1, too little for either. From there
// both blows land.
TEST_F(BattleRulesTest, DodgeAndShieldArePaidOnEveryUseWhileTheMpLasts) {
    visit(0, 4);
    fight(8);
    const std::string name = battle->enemyName;
    battle->readyToDodge = true;
    battle->readyToShield = true;
    gs->mp = 7;
    BattleRules::enemyAttack(*battle);
    EXPECT_EQ(message(), "But Rudo quickly casts Dodge!");
    EXPECT_EQ(gs->mp, 5);
    BattleRules::enemySpell(*battle, 2);
    EXPECT_EQ(message(), "But Rudo quickly casts Shield!");
    EXPECT_EQ(gs->mp, 1);
    int hp = gs->hp;
    rigRolls({1});
    BattleRules::enemySpell(*battle, 2);
    EXPECT_EQ(message(), name + " hits Rudo for 56!") << "no MP for the shield";
    rigRolls({1});
    BattleRules::enemyAttack(*battle);
    EXPECT_NE(message().find(name + " hits for "), std::string::npos) << "no MP for the dodge";
    // The spell took exactly 56, so any further loss proves that the attack landed as well.
    EXPECT_LT(gs->hp, hp - 56);
    EXPECT_EQ(gs->mp, 1);
    // Running out of MP does not lower the flags; they stay set after both refusals.
    EXPECT_TRUE(battle->readyToDodge && battle->readyToShield);
}

// Level 1 is passed only above 18: 13 + 5 = 18 stays, 14 + 5 = 19 leaves 1 at level 2. Level 5
// still adds the 5, 183 + 5 - 183 = 5, though the message leaves it out, and level 6 adds nothing.
// At INT_MAX the sum is held at INT_MAX before 18 is taken off.
TEST_F(BattleRulesTest, VictoryGivesExperienceAtMostOneLevelAndRestores) {
    struct Case {
        int level, exp;
        int levelAfter, expAfter, maxHpAfter;
        bool gains;
    } cases[] = {{1, 13, 1, 18, 20, true}, {1, 14, 2, 1, 50, true}, {1, 40, 2, 27, 50, true},
                 {5, 183, 6, 5, 1950, false}, {6, 100, 6, 100, 1950, false},
                 // the largest experience a save may hold, and a level far past the last
                 {1, INT_MAX, 2, INT_MAX - 18, 50, true}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1950, false}};
    for (const auto& c : cases) {
        visit(0, c.level);
        fight(1);  // Wurm gives 5
        gs->exp = c.exp;
        // Health and MP start nearly empty so that the restoring can be seen, including up to the
        // new maximum after a level.
        gs->hp = 1;
        gs->mp = 0;
        BattleRules::victoryRewards(*battle);
        EXPECT_EQ(gs->level, c.levelAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->exp, c.expAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->maxHp, c.maxHpAfter) << c.level << "/" << c.exp;
        EXPECT_EQ(gs->hp, Progression::effectiveMaxHp(*gs));
        EXPECT_EQ(gs->mp, Progression::effectiveMaxMp(*gs));
        const std::string head = "Rudo has killed " + battle->enemyName + "!";
        EXPECT_EQ(message(), c.gains ? head + " Rudo gains 5 experience points!  (HP and MP restored.)"
                                     : head + " (HP and MP restored.)");
        EXPECT_TRUE(battle->clearTheStack);
        if (c.level == 5) {
            EXPECT_EQ(gs->spells, (std::vector<int>{9, 1, 11, 3, 12, 5, 10, 7, 2, 4, 6, 8}));
            EXPECT_EQ(gs->accuracy, 9);
            EXPECT_EQ(gs->expCap, 329);
        }
    }
}
