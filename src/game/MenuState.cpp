#include "game/MenuState.h"

void MenuState::create() { tovrina::TovState::create(); }
