// The rules of a battle's actions on bare sides, with the engine's generator rigged to the rolls the
// case needs: what each action changes and what it asks the battle to show.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "battlerules/RulesFixture.h"
#include "game/BattleRules.h"

using battlerules::RulesTest;
using rolls::rigRolls;
using Shake = BattleOutcome::Shake;
using Picture = BattleOutcome::Picture;

namespace {

using BattleRulesTest = RulesTest;

}  // namespace

// A roll hits when it is no greater than the accuracy, and the accuracy is the stat plus its
// bonus, bounded afterwards to 1 to 10.
TEST_F(BattleRulesTest, AccuracyIsBoundedToOneToTenAndHitsWhenItReachesTheRoll) {
    meet(1);
    // 12 counts as 10, so a roll of 10 hits; 8 - 3 = 5 hits on 5 and misses on 6; 2 - 3 = -1 is
    // raised to 1, so a roll of 1 still hits.
    struct Case {
        int accuracy, added, roll;
        bool hit;
    } cases[] = {{8, 0, 8, true},   {8, 0, 9, false}, {12, 0, 10, true}, {8, -3, 5, true},
                 {8, -3, 6, false}, {2, -3, 1, true}, {2, -3, 2, false}, {1, 0, 1, true}};
    for (const auto& c : cases) {
        sides.heroStats.accuracy = c.accuracy;
        sides.addedAccuracy.hero = c.added;
        rigRolls({c.roll});
        EXPECT_EQ(BattleRules::hits(BattleRules::heroAccuracy(sides)), c.hit)
            << c.accuracy << c.added << " roll " << c.roll;
    }
    // Shows that the bound comes after the bonus: 14 - 3 = 11 becomes 10, whereas bounding 14
    // first would give 7.
    sides.enemyAccuracy = 14;
    sides.addedAccuracy.enemy = -3;
    EXPECT_EQ(BattleRules::enemyAccuracy(sides), 10);
}

TEST_F(BattleRulesTest, BlowsDealAtLeastOneAndMissesSaySo) {
    meet(1);  // attack 5, defence 4
    const std::string name = sides.enemyName;
    // 5 - 10 would be negative, so the floor of 1 applies and the Wurm's health goes from 10 to 9.
    sides.enemyDef = 10;
    rigRolls({1});
    auto outcome = BattleRules::heroAttack(sides);
    EXPECT_EQ(text(outcome), "Rudo hits " + name + " for 1!");
    EXPECT_EQ(sides.enemyHealth, 9);
    EXPECT_EQ(effect(outcome), "slash");
    EXPECT_FALSE(goesOn(outcome)) << "the slash's end moves the stack on";

    sides.enemyAtk = 3;
    rigRolls({1});
    outcome = BattleRules::enemyAttack(sides);
    EXPECT_EQ(text(outcome), name + " hits for 1!");
    EXPECT_EQ(sides.heroStats.hp, 19);
    EXPECT_EQ(effect(outcome), "harm");

    sides.enemyAtk = 10;
    sides.addedDefence = 2;
    rigRolls({1});
    outcome = BattleRules::enemyAttack(sides);
    EXPECT_EQ(text(outcome), name + " hits for 4!") << "10 - 4 - 2";

    sides.heroStats.accuracy = 1;
    rigRolls({2});
    outcome = BattleRules::heroAttack(sides);
    EXPECT_EQ(text(outcome), "Missed!");
    // A miss has to move the stack on itself, unlike the slash above.
    EXPECT_TRUE(goesOn(outcome));
    // Above the Wurm's accuracy of 7. The hero stays at 15, which is 19 less the 4 of the blow
    // before.
    rigRolls({10});
    outcome = BattleRules::enemyAttack(sides);
    EXPECT_EQ(text(outcome), name + " missed!");
    EXPECT_EQ(sides.heroStats.hp, 15);
}

TEST_F(BattleRulesTest, InfernoFindsWeakPointsAndResistanceAndIsPaidForAlways) {
    // The enemy's row decides the case: row 2 is neither weak to fire nor resists it and takes 10,
    // row 1 is weak to it and takes 18, row 8 resists it. The last case misses on a 10. MP falls
    // from 10 to 5 in all four.
    struct Case {
        int row;
        int roll;
        int damage;
        std::string text;  // after the enemy's name
    } cases[] = {
        {2, 1, 10, ""}, {1, 1, 18, "'s weakpoint was hit! "}, {8, 1, 0, " resists that spell."}, {1, 10, 0, "miss"}};
    for (const auto& c : cases) {
        meet(c.row);
        const std::string name = sides.enemyName;
        int health = sides.enemyHealth;
        sides.heroStats.mp = 10;
        rigRolls({c.roll});
        auto outcome = BattleRules::heroSpell(sides, 1);
        EXPECT_EQ(sides.heroStats.mp, 5) << c.row;
        EXPECT_EQ(sides.enemyHealth, health - c.damage) << c.row;
        // "miss" is a marker and not part of the expected text. It must be tested before the
        // damage, because a miss and a resisted spell both deal 0.
        if (c.text == "miss") {
            EXPECT_EQ(text(outcome), "Missed!");
        } else if (c.damage == 0) {
            EXPECT_EQ(text(outcome), name + c.text);
            EXPECT_EQ(effect(outcome), "fire");
        } else {
            EXPECT_EQ(text(outcome), (c.text.empty() ? "" : name + c.text) + "Rudo hits " + name + " for " +
                                         std::to_string(c.damage) + "!");
            EXPECT_EQ(effect(outcome), "fire");
        }
    }
}

TEST_F(BattleRulesTest, EnemySpellDamageIgnoresDefence) {
    hero(125, 125, 5, 2, 100);  // a strong defence
    meet(8);                    // Living Flame knows Inferno and Enderno
    rigRolls({1});
    // Spell 2 is Enderno. The full 56 arrives in spite of the defence, leaving 69 HP, and the miss
    // after it must leave that figure alone.
    auto outcome = BattleRules::enemySpell(sides, 2);
    EXPECT_EQ(text(outcome), sides.enemyName + " hits Rudo for 56!");
    EXPECT_EQ(sides.heroStats.hp, 125 - 56);
    EXPECT_EQ(effect(outcome), "harm");
    rigRolls({10});
    outcome = BattleRules::enemySpell(sides, 2);
    EXPECT_EQ(text(outcome), "Missed!");
    EXPECT_EQ(sides.heroStats.hp, 125 - 56);
}

TEST_F(BattleRulesTest, FleeingSucceedsOnAHitExceptFromMorvath) {
    // Against the Wurm a roll of 8 gets away and 9 does not. Against Morvath, row 13, even a roll
    // of 1 is refused, though it would hit at the lowest accuracy.
    struct Case {
        int row, roll;
        std::string text;
        bool away;
    } cases[] = {{1, 8, "Rudo got away!", true},
                 {1, 9, "But Rudo couldn't get away!", false},
                 {13, 1, "But Rudo knows he must finish off Morvath.", false}};
    for (const auto& c : cases) {
        meet(c.row);
        sides.stack = {"e_Attack", "s_pending"};
        rigRolls({c.roll});
        auto outcome = BattleRules::flee(sides);
        EXPECT_EQ(text(outcome), c.text);
        EXPECT_EQ(sides.closing, c.away);
        EXPECT_EQ(sides.stack.empty(), c.away) << "a flight drops the enemy's pending action";
        EXPECT_TRUE(goesOn(outcome));
        EXPECT_EQ(outcome.fadeOutMusic, c.away);
        EXPECT_EQ(outcome.sounds,
                  c.away ? std::vector<std::string>{BattleRules::FLEE_SOUND} : std::vector<std::string>{});
    }
}

TEST_F(BattleRulesTest, DefendHealsHalfUpToTheMaximumAndShowsNothing) {
    meet(1);
    sides.heroStats.maxHp = 40;
    // The gain is half of the present HP, rounded down: 10 + 5 = 15, 30 + 15 = 45 cut to 40, and 1
    // + 0 = 1, so a hero on his last point gains nothing.
    for (auto [before, after] : {std::pair{10, 15}, std::pair{30, 40}, std::pair{1, 1}}) {
        sides.heroStats.hp = before;
        auto outcome = BattleRules::defend(sides);
        EXPECT_EQ(sides.heroStats.hp, after) << before;
        EXPECT_TRUE(outcome.showsNothing()) << "the next entry follows at once";
    }
}

TEST_F(BattleRulesTest, PoisonTicksAnEighthOfFullHealthForFourTurns) {
    meet(1);  // Wurm: 10 health; the hero 20 HP in all
    const std::string name = sides.enemyName;
    // Each pair is {on, turns left}, hero first and enemy second.
    sides.poison = {{true, 4}, {true, 4}};
    std::vector<std::vector<std::string>> stacks;
    // The fifth pass goes one past the four turns, to show that an ended poison adds no message
    // and takes no health.
    for (int turn = 0; turn < 5; ++turn) {
        sides.stack.clear();
        BattleRules::statusTicks(sides);
        stacks.push_back(sides.stack);
    }
    // An eighth is rounded down: 20 / 8 gives 2 and 10 / 8 gives 1, so four turns leave 12 and 6.
    EXPECT_EQ(sides.heroStats.hp, 20 - 4 * 2);
    EXPECT_EQ(sides.enemyHealth, 10 - 4 * 1);
    EXPECT_EQ(stacks[0],
              (std::vector<std::string>{"s_Rudo is hurt by the poison!", "s_" + name + " is hurt by the poison!"}));
    // The last turn still hurts, and the message that the poison has ended stands before the one
    // about the harm.
    EXPECT_EQ(stacks[3], (std::vector<std::string>{"s_Rudo is no longer poisoned!", "s_Rudo is hurt by the poison!",
                                                   "s_" + name + " is no longer poisoned!",
                                                   "s_" + name + " is hurt by the poison!"}));
    EXPECT_TRUE(stacks[4].empty());
    EXPECT_EQ(sides.poison, BattleStatus{});
}

TEST_F(BattleRulesTest, BlindnessCostsThreeAccuracyForFiveTurnsTheLastIncluded) {
    meet(1);
    const std::string name = sides.enemyName;
    // The enemy has 1 turn left: it is told it can see again yet still loses 3 accuracy on this
    // tick, since the last turn counts.
    sides.darkness = {{true, 5}, {true, 1}};
    BattleRules::statusTicks(sides);
    EXPECT_EQ(sides.stack,
              (std::vector<std::string>{"s_Rudo is blinded by the darkness!", "s_" + name + " can see again!",
                                        "s_" + name + " is blinded by the darkness!"}));
    EXPECT_EQ(sides.addedAccuracy, (SideBonus{-3, -3}));
    for (int turn = 2; turn <= 6; ++turn) {
        sides.stack.clear();
        // Cleared by hand so that a -3 seen after the tick was put there by that tick. The hero's
        // count of 5 covers turns 1 to 5, and turn 6 shows 0.
        sides.addedAccuracy = {};
        BattleRules::statusTicks(sides);
        EXPECT_EQ(sides.addedAccuracy.hero, turn <= 5 ? -3 : 0) << turn;
    }
    EXPECT_FALSE(sides.darkness.hero.on);
}

TEST_F(BattleRulesTest, HeroStatusSpellsTakeAboveTheEnemysResistance) {
    hero(1950, 1950);
    meet(1);  // Wurm: resistance 1
    const std::string name = sides.enemyName;
    // High rolls are good here, the reverse of an accuracy roll: against resistance 1 a 2 takes
    // and a 1 fails.
    rigRolls({2});
    auto outcome = BattleRules::heroSpell(sides, 8);
    EXPECT_EQ(text(outcome), name + " is blinded!");
    EXPECT_EQ(effect(outcome), "blind");
    EXPECT_EQ(sides.darkness, (BattleStatus{{}, {true, 5}}));
    // Lowered to 2 so that a renewed count of 5 can be told from an untouched one.
    sides.darkness.enemy.turnsLeft = 2;
    rigRolls({2});
    BattleRules::heroSpell(sides, 8);
    EXPECT_EQ(sides.darkness.enemy.turnsLeft, 5) << "casting again starts the count again";
    rigRolls({1});
    outcome = BattleRules::heroSpell(sides, 7);
    EXPECT_EQ(text(outcome), "But nothing happens.");
    EXPECT_FALSE(sides.poison.enemy.on);
    rigRolls({10});
    outcome = BattleRules::heroSpell(sides, 7);
    EXPECT_EQ(text(outcome), name + " is poisoned!");
    EXPECT_EQ(sides.poison, (BattleStatus{{}, {true, 4}}));

    // Just 10 HP are missing, so the heal of 25 stops at 1950 while the message keeps the 25. The
    // cost is S. Mend's 15 MP.
    sides.heroStats.hp = 1950 - 10;
    int mp = sides.heroStats.mp;
    outcome = BattleRules::heroSpell(sides, 9);
    EXPECT_EQ(text(outcome), "Rudo heals 25 HPs!") << "the spell's figure, though the cap cut the gain";
    EXPECT_EQ(sides.heroStats.hp, 1950);
    EXPECT_EQ(sides.heroStats.mp, mp - 15);
}

TEST_F(BattleRulesTest, EnemyStatusSpellsDoNotRenewTheHerosStatus) {
    meet(12);  // Priest
    auto outcome = BattleRules::enemySpell(sides, 7);
    EXPECT_EQ(text(outcome), "Rudo is poisoned!");
    EXPECT_EQ(effect(outcome), "poison");
    // Unlike the hero's spells, casting again leaves the count alone: it stays at 2 and does not
    // go back to 4.
    sides.poison.hero.turnsLeft = 2;
    outcome = BattleRules::enemySpell(sides, 7);
    EXPECT_EQ(text(outcome), "But Rudo is already poisoned!");
    EXPECT_EQ(sides.poison.hero.turnsLeft, 2);
    outcome = BattleRules::enemySpell(sides, 8);
    EXPECT_EQ(text(outcome), "Rudo is blinded!");
    EXPECT_EQ(sides.darkness, (BattleStatus{{true, 5}, {}}));
    outcome = BattleRules::enemySpell(sides, 8);
    EXPECT_EQ(text(outcome), "But Rudo is already blinded!");
}

// The enemy's heal shows only its animation; a spell that neither harms nor carries a status shows
// nothing at all.
TEST_F(BattleRulesTest, TheEnemysHealShowsOnlyItsAnimationAndDodgeNothing) {
    meet(5);
    // Below MorBat's full 140, so that a heal which restored health would be noticed; none is
    // expected.
    sides.enemyHealth = 100;
    auto outcome = BattleRules::resolve(sides, false, "Spell-9");
    EXPECT_EQ(effect(outcome), "heal");
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(sides.enemyHealth, 100);
    EXPECT_TRUE(BattleRules::resolve(sides, false, "Spell-11").showsNothing());
    EXPECT_TRUE(BattleRules::resolve(sides, true, "Dance").showsNothing());
}

TEST_F(BattleRulesTest, DodgeAndShieldArePaidOnEveryUseWhileTheMpLasts) {
    hero(500, 500);
    meet(8);
    const std::string name = sides.enemyName;
    sides.readyToDodge = true;
    sides.readyToShield = true;
    // 7 MP pay for one of each: Dodge takes 2 and leaves 5, Shield takes 4 and leaves 1. After
    // that 1 covers neither, and both attacks land.
    sides.heroStats.mp = 7;
    auto outcome = BattleRules::enemyAttack(sides);
    EXPECT_EQ(text(outcome), "But Rudo quickly casts Dodge!");
    EXPECT_EQ(sides.heroStats.mp, 5);
    outcome = BattleRules::enemySpell(sides, 2);
    EXPECT_EQ(text(outcome), "But Rudo quickly casts Shield!");
    EXPECT_EQ(sides.heroStats.mp, 1);
    int hp = sides.heroStats.hp;
    rigRolls({1});
    outcome = BattleRules::enemySpell(sides, 2);
    EXPECT_EQ(text(outcome), name + " hits Rudo for 56!") << "no MP for the shield";
    rigRolls({1});
    outcome = BattleRules::enemyAttack(sides);
    EXPECT_NE(text(outcome).find(name + " hits for "), std::string::npos) << "no MP for the dodge";
    EXPECT_LT(sides.heroStats.hp, hp - 56);
    EXPECT_EQ(sides.heroStats.mp, 1);
    // Neither a use nor a lack of MP ends the readiness; both flags stay set.
    EXPECT_TRUE(sides.readyToDodge && sides.readyToShield);
}

// Experience up to the cap gives no level, one point more gives one; the top level gains nothing;
// a saved experience at the top of the integer range still levels without overflowing.
TEST_F(BattleRulesTest, VictoryGivesExperienceAndAtMostOneLevel) {
    // The Wurm's 5 points decide the cases. 13 + 5 = 18 merely equals the cap and gives no level,
    // 14 + 5 = 19 gives one and leaves 1. 40 + 5 = 45 leaves 27, still above 18, yet gives one
    // level. At INT_MAX the sum stays at INT_MAX before the cap is taken off.
    struct Case {
        int level, exp, expCap;
        bool levelUp;
        int expAfter;
        // Whether the text names the gain, which is not the same as whether exp changes: at level
        // 5 the points are counted, 183 + 5 - 183 = 5, but the text leaves them out.
        bool gains;
        // clang-format off
    } cases[] = {{1, 13, 18, false, 18, true},   {1, 14, 18, true, 1, true},  {1, 40, 18, true, 27, true},
                 {5, 183, 183, true, 5, false},  {6, 100, 329, false, 100, false},
                 {1, INT_MAX, 18, true, INT_MAX - 18, true}, {INT_MAX, INT_MAX, 18, false, INT_MAX, false}};
    // clang-format on
    for (const auto& c : cases) {
        meet(1);  // Wurm gives 5
        sides.heroStats.level = c.level;
        sides.heroStats.exp = c.exp;
        sides.heroStats.expCap = c.expCap;
        auto outcome = BattleRules::victoryRewards(sides);
        EXPECT_EQ(outcome.levelUp, c.levelUp) << c.level << "/" << c.exp;
        EXPECT_EQ(sides.heroStats.exp, c.expAfter) << c.level << "/" << c.exp;
        EXPECT_TRUE(outcome.restore);
        const std::string head = "Rudo has killed " + sides.enemyName + "!";
        EXPECT_EQ(text(outcome), c.gains ? head + " Rudo gains 5 experience points!  (HP and MP restored.)"
                                         : head + " (HP and MP restored.)");
        EXPECT_TRUE(goesOn(outcome));
    }
}

// Each outcome's shakes, in order; a shake of both scene pictures is the background's then the
// enemy's.
TEST_F(BattleRulesTest, EachOutcomeAsksForItsShakesAndSounds) {
    hero(1950, 1950);
    const Shake beforeBlow{Picture::BACKGROUND, 0.5, 0.5, 1, 0.1};
    auto both = [](double d, double s, int space, double i) {
        return std::vector<Shake>{{Picture::BACKGROUND, d, s, space, i}, {Picture::ENEMY, d, s, space, i}};
    };
    auto hit = both(0.5, 1, 2, 0.05);
    // rest is a copy, so the shared hit list stays as it is for the other cases.
    auto with = [](Shake first, std::vector<Shake> rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    const std::vector<std::string> hurt{BattleRules::HURT_SOUND}, none;
    struct Case {
        const char* what;
        int row;
        std::vector<int> rolls;
        std::function<BattleOutcome(BattleSides&)> act;
        std::vector<Shake> shakes;
        std::vector<std::string> sounds;
        bool actionSound;
    } cases[] = {
        {"hero misses",
         1,
         {10},
         [](BattleSides& s) {
             // Set inside act because the loop puts accuracy back to 8 just before. The roll of 10
             // then misses.
             s.heroStats.accuracy = 1;
             return BattleRules::heroAttack(s);
         },
         {beforeBlow},
         none,
         false},
        {"hero hits",
         1,
         {1},
         [](BattleSides& s) { return BattleRules::heroAttack(s); },
         with(beforeBlow, hit),
         hurt,
         false},
        {"ordinary spell", 2, {1}, [](BattleSides& s) { return BattleRules::heroSpell(s, 1); }, hit, hurt, false},
        {"weak point",
         1,
         {1},
         [](BattleSides& s) { return BattleRules::heroSpell(s, 1); },
         both(0.5, 1.5, 2, 0.075),
         hurt,
         false},
        {"resisted",
         8,
         {1},
         [](BattleSides& s) { return BattleRules::heroSpell(s, 1); },
         {{Picture::BACKGROUND, 0.5, 0.5, 1, 0.05}, {Picture::ENEMY, 0.5, 0.5, 1, 0.01}},
         none,
         false},
        {"status takes",
         1,
         {10},
         [](BattleSides& s) { return BattleRules::heroSpell(s, 8); },
         {{Picture::ENEMY, 0.5, 0.5, 2, 0.05}},
         none,
         true},
        {"enemy misses",
         1,
         {10},
         [](BattleSides& s) {
             // meet runs before act, so the enemy's accuracy is lowered here, after the enemy is
             // in place.
             s.enemyAccuracy = 1;
             return BattleRules::enemyAttack(s);
         },
         {{Picture::ENEMY, 0.5, 0.5, 1, 0.1}},
         none,
         false},
        {"enemy hits",
         1,
         {1},
         [](BattleSides& s) { return BattleRules::enemyAttack(s); },
         with({Picture::ENEMY, 0.5, 0.5, 1, 0.1}, both(0.75, 1, 2, 0.025)),
         hurt,
         false},
        {"enemy spell", 8, {1}, [](BattleSides& s) { return BattleRules::enemySpell(s, 2); }, hit, hurt, false},
        {"enemy status", 12, {}, [](BattleSides& s) { return BattleRules::enemySpell(s, 8); }, {}, none, true},
        {"poison ticks",
         1,
         {},
         [](BattleSides& s) {
             // Both sides are poisoned, so the pair of shakes comes twice, background, enemy,
             // background, enemy, with one hurt sound for each side.
             s.poison = {{true, 4}, {true, 4}};
             return BattleRules::statusTicks(s);
         },
         with(hit[0], with(hit[1], hit)),
         {BattleRules::HURT_SOUND, BattleRules::HURT_SOUND},
         false},
    };
    for (const auto& c : cases) {
        meet(c.row);
        // sides carry over from case to case, and the first case leaves the accuracy at 1.
        sides.heroStats.accuracy = 8;
        if (!c.rolls.empty()) rigRolls(c.rolls);
        auto outcome = c.act(sides);
        EXPECT_EQ(outcome.shakes, c.shakes) << c.what;
        EXPECT_EQ(outcome.sounds, c.sounds) << c.what;
        // An outcome without a message counts as having no action sound, and testing the message
        // first keeps an absent one from being read.
        EXPECT_EQ(outcome.message && outcome.message->actionSound, c.actionSound) << c.what;
    }
}
