#pragma once
#include <vector>

class BattleSides;

// How the enemy picks its move for a turn, by its intelligence and the moves it made lately. A move
// is a code: 1 attack, 2 defend, 2 + spell id a spell.
class EnemyMoveChoice {
public:
    static constexpr int ATTACK = 1;
    static constexpr int DEFEND = 2;

    // The move for this turn (one draw of TovG.random.float, and one more to pick a status spell).
    static int choose(const BattleSides& sides);
    // Whether the enemy has not used `move` lately in `pattern` (the current turn's move not yet in
    // it): with `exact` false the last `turns` moves are looked at, with `exact` true only the move
    // `turns` + 1 turns back. Move -1 stands for any spell; a turn before the first reads as move 0.
    static bool checkMove(const std::vector<int>& pattern, int turns = 0, int move = 0, bool exact = false);
};
