/*
 * Builds a battle and returns it as a plain substate.
 */
#include "game/BattleFactory.h"

#include "game/Battle.h"

std::shared_ptr<tovrina::TovSubState> BattleFactory::create(GameState& gs, int enemy, int background) {
    return Battle::make(gs, enemy, background);
}
