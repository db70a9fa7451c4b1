// What a battle's actions show and sound besides their messages: which pictures shake and how, and
// which sounds play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/Battle.h"
#include "game/BattleRules.h"
#include "game/GameState.h"
#include "runtime/Value.h"
#include "tessik/effects/TesShakeSprite.h"
#include "tovrina/TovSprite.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/misc/VarTween.h"

using gametest::BattleTest;
using tessik::effects::TesShakeSprite;

namespace {

// Duration, strength, space and interval of a shake; empty when the picture is not shaking.
using Shake = std::optional<std::vector<double>>;

// Running shakes are kept in a map shared by the whole program, keyed by the picture's address. A
// picture without an entry is not shaking, which is how a missing shake is told apart from a weak
// one.
Shake shakeOf(const Battle::SpritePtr& sprite) {
    const auto& bound = TesShakeSprite::boundObjects();
    auto found = bound.find(sprite.get());
    if (found == bound.end()) return std::nullopt;
    const auto& shake = *found->second;
    return std::vector<double>{shake.duration, shake.strength, shake.space, shake.interval};
}

// Runs single battle actions directly, without playing a turn, and looks at what they leave
// behind: shakes bound to pictures and sounds started. The table tests keep one visit and open a
// new battle for each case, with settledFight() before the action and endFight() after it. The
// hero in gs therefore lives on from case to case, while changes to the battle's own fields go
// away with it.
struct BattleEffectsTest : BattleTest {
    // A battle against `row`, past the slides of its opening, with no picture shaking.
    void settledFight(int row) {
        fight(row);
        steps(20);
        // A shake left from the opening would be reported as the action's, or could keep a new one
        // from starting.
        for (const auto& sprite : {battle->bg, battle->enemy, battle->hero, battle->mainWindow})
            TesShakeSprite::stopShaking(sprite);
    }
    void endFight() {
        battle->close();
        // The step lets the game drop the closed battle before the next case opens another over
        // the same state.
        step();
    }
};

const Shake NONE = std::nullopt;
const Shake HIT = std::vector<double>{0.5, 1, 2, 0.05};

}  // namespace

TEST_F(BattleEffectsTest, EachOutcomeShakesItsPictures) {
    visit(0, 6);
    // rolls are the draws the generator is rigged to give before act runs; an empty list leaves
    // the generator alone. bg and enemy are the shakes expected afterwards.
    struct Case {
        const char* what;
        int row;
        std::vector<int> rolls;
        std::function<void(Battle&)> act;
        Shake bg, enemy;
    } cases[] = {
        {"hero misses",
         1,
         {10},
         [](Battle& b) {
             // A roll of 10 against an accuracy of 1 misses. Without the low accuracy the rigged
             // roll might still hit.
             b.gs->accuracy = 1;
             b.run(BattleRules::heroAttack);
         },
         std::vector<double>{0.5, 0.5, 1, 0.1},
         NONE},
        {"hero hits", 1, {1}, [](Battle& b) { b.run(BattleRules::heroAttack); }, HIT, HIT},
        {"ordinary spell hits",
         2,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); },
         HIT,
         HIT},
        {"weak point",
         1,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); },
         std::vector<double>{0.5, 1.5, 2, 0.075},
         std::vector<double>{0.5, 1.5, 2, 0.075}},
        {"resisted",
         8,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); },
         std::vector<double>{0.5, 0.5, 1, 0.05},
         std::vector<double>{0.5, 0.5, 1, 0.01}},
        {"status takes",
         1,
         {10},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 8); }); },
         NONE,
         std::vector<double>{0.5, 0.5, 2, 0.05}},
        {"enemy misses",
         1,
         {10},
         [](Battle& b) {
             // The enemy's accuracy belongs to the battle, so unlike the hero's it is gone when
             // the case ends.
             b.enemyAccuracy = 1;
             b.run(BattleRules::enemyAttack);
         },
         NONE,
         std::vector<double>{0.5, 0.5, 1, 0.1}},
        {"enemy hits",
         1,
         {1},
         [](Battle& b) { b.run(BattleRules::enemyAttack); },
         std::vector<double>{0.75, 1, 2, 0.025},
         std::vector<double>{0.75, 1, 2, 0.025}},
        {"enemy spell hits",
         8,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::enemySpell(s, 2); }); },
         HIT,
         HIT},
        {"poison tick",
         1,
         {},
         [](Battle& b) {
             // The hero is the one poisoned, yet the scene and the enemy's picture shake; the
             // hero's own picture stays still, as in the other cases.
             b.poison.hero = {true, 4};
             b.run(BattleRules::statusTicks);
         },
         HIT,
         HIT},
        {"hit on a sliding enemy",
         1,
         {1},
         [](Battle& b) {
             // The empty record gives the tween nothing to move, but for one second the enemy
             // counts as sliding. Sliding and shaking both set a picture's position, so the blow
             // then shakes the scene only.
             b.enemyTween = std::static_pointer_cast<tovrina::tweens::TovTween>(
                 tovrina::tweens::TovTween::tween(b.enemy, runtime::Value::record(), 1.0));
             b.run(BattleRules::heroAttack);
         },
         HIT,
         NONE},
    };
    for (const auto& c : cases) {
        settledFight(c.row);
        // With this much health no blow can fell the enemy, so a victory cannot mix its own
        // effects into the result.
        battle->enemyHealth = 100000;
        if (!c.rolls.empty()) rigRolls(c.rolls);
        c.act(*battle);
        EXPECT_EQ(shakeOf(battle->bg), c.bg) << c.what;
        EXPECT_EQ(shakeOf(battle->enemy), c.enemy) << c.what;
        // None of these actions shakes the hero's picture, not even those in which he is hit.
        EXPECT_EQ(shakeOf(battle->hero), NONE) << c.what;
        endFight();
    }
}

TEST_F(BattleEffectsTest, ADefeatShakesTheSceneAndTheWindow) {
    visit();
    settledFight(1);
    ASSERT_TRUE(toMenu());
    steps(20);
    gs->hp = 0;
    // Health and turn are set directly, so the next step goes straight into the defeat without an
    // enemy blow, which would add shakes of its own.
    battle->turn = Battle::DEFEAT;
    step();
    // The enemy shakes as long and as strongly as the scene and the window, but at a fifth of
    // their interval, 0.005 s against 0.025 s.
    EXPECT_EQ(shakeOf(battle->enemy), (std::vector<double>{2, 0.5, 1, 0.005}));
    EXPECT_EQ(shakeOf(battle->bg), (std::vector<double>{2, 0.5, 1, 0.025}));
    EXPECT_EQ(shakeOf(battle->mainWindow), (std::vector<double>{2, 0.5, 1, 0.025}));
}

// Spell without spells known: the hero picture shakes its refusal, and a second refusal while it
// shakes leaves that shake running.
TEST_F(BattleEffectsTest, ARefusedCommandShakesTheHero) {
    visit();
    settledFight(1);
    ASSERT_TRUE(toMenu());
    steps(20);
    battle->cursorPos = 1;
    step();
    down(Z);
    step();
    up(Z);
    EXPECT_EQ(message(), "No spells!");
    EXPECT_EQ(shakeOf(battle->hero), (std::vector<double>{0.5, 0.5, 2, 0.025}));
    auto first = TesShakeSprite::boundObjects().at(battle->hero.get());
    battle->shakeHeroRefusal();
    // This compares the shake objects, not their numbers: a restarted shake would have the same
    // four values and pass a comparison by value.
    EXPECT_EQ(TesShakeSprite::boundObjects().at(battle->hero.get()), first);
}

TEST_F(BattleEffectsTest, ActionsPlayTheirSounds) {
    visit(0, 6);
    struct Case {
        const char* what;
        int row;
        std::vector<int> rolls;
        std::function<void(Battle&)> act;
        std::vector<std::string> sounds;  // each plays once more
    } cases[] = {
        {"hero hits", 1, {1}, [](Battle& b) { b.run(BattleRules::heroAttack); }, {"hurt"}},
        {"hero misses",
         1,
         {10},
         [](Battle& b) {
             b.gs->accuracy = 1;
             b.run(BattleRules::heroAttack);
         },
         {}},
        {"spell hits",
         2,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); },
         {"hurt"}},
        {"weak point",
         1,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); },
         {"hurt"}},
        {"resisted", 8, {1}, [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 1); }); }, {}},
        {"enemy hits", 1, {1}, [](Battle& b) { b.run(BattleRules::enemyAttack); }, {"hurt"}},
        {"enemy spell hits",
         8,
         {1},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::enemySpell(s, 2); }); },
         {"hurt"}},
        {"poison tick",
         1,
         {},
         [](Battle& b) {
             // Here the enemy is the poisoned side; the tick sounds like a blow.
             b.poison.enemy = {true, 4};
             b.run(BattleRules::statusTicks);
         },
         {"hurt"}},
        {"status takes",
         1,
         {10},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::heroSpell(s, 7); }); },
         {"action"}},
        {"enemy status",
         12,
         {},
         [](Battle& b) { b.run([](BattleSides& s) { return BattleRules::enemySpell(s, 8); }); },
         {"action"}},
        {"message",
         1,
         {},
         [](Battle& b) {
             // The prefix picks the sound: s_ is an ordinary message and plays action, while sP_
             // in the next case plays spell. clearStack() resolves the entry at once, so no step
             // is needed.
             b.stack = {"s_x"};
             b.clearStack();
         },
         {"action"}},
        {"spell message",
         1,
         {},
         [](Battle& b) {
             b.stack = {"sP_x"};
             b.clearStack();
         },
         {"spell"}},
        {"flight", 1, {1}, [](Battle& b) { b.run(BattleRules::flee); }, {"flee"}},
        {"failed flight", 1, {10}, [](Battle& b) { b.run(BattleRules::flee); }, {}},
    };
    // No case expects win, but it is counted too, so that a victory sound played by mistake is
    // noticed.
    const std::vector<std::string> all{"hurt", "action", "spell", "flee", "win"};
    auto counts = [&] {
        std::vector<int> n;
        for (const auto& name : all) n.push_back(playing("assets/sounds/" + name + ".ogg"));
        return n;
    };
    for (const auto& c : cases) {
        settledFight(c.row);
        battle->enemyHealth = 100000;
        if (!c.rolls.empty()) rigRolls(c.rolls);
        auto before = counts();
        c.act(*battle);
        // No step runs between the two counts, so sounds still playing from earlier appear in both
        // and cancel out. What remains is what the action started.
        auto after = counts();
        for (size_t i = 0; i < all.size(); ++i) {
            // Sounds a case does not list must not play at all, so a miss is checked for silence
            // as strictly as a hit for its one hurt.
            int expected = std::count(c.sounds.begin(), c.sounds.end(), all[i]) ? 1 : 0;
            EXPECT_EQ(after[i] - before[i], expected) << c.what << ": " << all[i];
        }
        // One case is a successful flight. Clearing the flag lets endFight() close every battle in
        // the same way.
        battle->closing = false;
        endFight();
    }

    settledFight(1);
    int wins = playing("assets/sounds/win.ogg");
    battle->enemyHealth = 0;
    // Victory is entered through the turn, with the enemy already at 0, so this one step has to
    // play the sound exactly once.
    battle->turn = Battle::VICTORY;
    step();
    EXPECT_EQ(playing("assets/sounds/win.ogg"), wins + 1);
}
