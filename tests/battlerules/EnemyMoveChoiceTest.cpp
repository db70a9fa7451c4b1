// The enemy's choice of move: the look back over its last moves, and the choice by intelligence for
// the enemies of the game's table, with the generator rigged to the draw each case needs.
#include <gtest/gtest.h>

#include <vector>

#include "battlerules/RulesFixture.h"
#include "game/EnemyMoveChoice.h"

using battlerules::RulesTest;

namespace {

using EnemyMoveChoiceTest = RulesTest;
constexpr int ATTACK = EnemyMoveChoice::ATTACK;
constexpr int DEFEND = EnemyMoveChoice::DEFEND;

}  // namespace

TEST(EnemyMoveCheck, LooksBackOverTheLastMoves) {
    struct Case {
        std::vector<int> pattern;
        int turns, move;
        bool exact, fresh;
    } cases[] = {
        {{}, 3, -1, false, true},                                        // nothing before the first turn
        {{11, 1, 1}, 3, -1, false, false},                               // a spell three turns back
        {{11, 1, 1}, 2, -1, false, true},  {{1, 1}, 0, 1, false, true},  // no turns looked at
        {{2, 1}, 1, 1, false, false},      {{1, 2}, 1, 1, false, true},
        {{}, 1, 0, false, false},                                    // a turn before the first reads as move 0
        {{1, 2}, 1, 1, true, false},                                 // exact: the move two turns back
        {{2, 1}, 1, 1, true, true},        {{1}, 1, 1, true, true},  // two turns back is before the first: 0
        {{5, 1}, 1, -1, true, false},      {{}, 1, -1, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnemyMoveChoice::checkMove(c.pattern, c.turns, c.move, c.exact), c.fresh)
            << c.pattern.size() << " " << c.turns << " " << c.move << " " << c.exact;
}

TEST_F(EnemyMoveChoiceTest, ChoosesByIntelligenceAndRecentMoves) {
    struct Case {
        int row;
        std::vector<int> pattern;
        bool heroPoisoned;
        double low, high;  // the draw lies in (low, high]
        int move;
    } cases[] = {
        // Counterfeit Steel, intelligence 3, no spells.
        {3, {}, false, 0, 0.125, ATTACK},
        {3, {}, false, 0.125, 0.25, DEFEND},
        {3, {}, true, 0.125, 0.25, ATTACK},
        {3, {2, 1}, false, 0.25, 0.7, ATTACK},
        {3, {1, 2}, false, 0.25, 0.7, DEFEND},  // attacked two turns back
        {3, {}, false, 0.7, 1, DEFEND},
        // MorBat, intelligence 1, knows only S. Mend, which heals less than its health.
        {5, {}, false, 0, 0.1, ATTACK},
        {5, {11, 1}, false, 0, 0.1, 9 + DEFEND},  // a spell two turns back: only rule 3 is left
        {5, {11}, false, 0, 0.1, ATTACK},         // a spell last turn: rule 4
        {5, {}, false, 0.1, 0.9, ATTACK},
        {5, {}, false, 0.9, 1, DEFEND},
        // Pulsator, intelligence 10: Thunder is its strongest spell; above 0.9 it always defends.
        {11, {}, false, 0.25, 0.9, 6 + DEFEND},
        {11, {}, false, 0.125, 0.25, DEFEND},  // no status spell to cast
        {11, {}, false, 0.9, 1, DEFEND},
        {11, {8}, false, 0, 0.4, ATTACK},
        {11, {8}, false, 0.4, 0.9, DEFEND},
    };
    for (const auto& c : cases) {
        meet(c.row);
        sides.enemyPattern = c.pattern;
        sides.poison.hero.on = c.heroPoisoned;
        rolls::rig([&](tovrina::math::TovRandom& r) {
            double draw = r.float_(0, 1);
            return draw > c.low && draw <= c.high;
        });
        EXPECT_EQ(EnemyMoveChoice::choose(sides), c.move)
            << "row " << c.row << " in (" << c.low << ", " << c.high << "]";
    }
}

TEST_F(EnemyMoveChoiceTest, StatusSpellsArePickedAtRandomOnlyWhileTheHeroIsWell) {
    meet(12);  // Priest, intelligence 8: Intoxic and Darken among its spells
    for (int pick : {0, 1}) {
        sides.enemyPattern.clear();
        rolls::rig([&](tovrina::math::TovRandom& r) {
            double draw = r.float_(0, 1);
            return draw > 0.125 && draw <= 0.25 && r.int_(0, 1) == pick;
        });
        EXPECT_EQ(EnemyMoveChoice::choose(sides), (pick == 0 ? 7 : 8) + DEFEND);
    }
    sides.enemyPattern.clear();
    sides.darkness.hero.on = true;
    rolls::rig([](tovrina::math::TovRandom& r) {
        double draw = r.float_(0, 1);
        return draw > 0.125 && draw <= 0.25;
    });
    EXPECT_EQ(EnemyMoveChoice::choose(sides), 2 + DEFEND) << "blinded hero: its strongest spell, Enderno";
}
