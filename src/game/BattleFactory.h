#pragma once
#include <memory>

namespace tovrina {
class TovSubState;
}
class GameState;

// Makes the battle that an exploration state opens over itself: a random encounter (an enemy row
// drawn by level, the map id as background frame) or the antagonist (row 13, background 2).
class BattleFactory {
public:
    static std::shared_ptr<tovrina::TovSubState> create(GameState& gs, int enemy, int background);
};
