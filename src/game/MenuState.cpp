#include "game/MenuState.h"

#include "tovrina/TovG.h"
#include "tovrina/input/mouse/TovMouse.h"

void MenuState::create() {
    tovrina::TovState::create();
    // The game is played with the keyboard: no cursor is shown over it.
    tovrina::TovG::mouse->set_visible(false);
}
