/*
 * Hands the game its first state as a class, not an object, then adds the game as a child.
 */
#include "shell/Main.h"
#include "game/MenuState.h"
#include "runtime/ClassRegistry.h"
#include "tovrina/TovGame.h"

void Main::construct() {
    auto game =
        std::make_shared<tovrina::TovGame>(240, 256, runtime::ClassRegistry::classOf<MenuState>(), 1.0, 60, 60, true);
    addChild(game);
}
