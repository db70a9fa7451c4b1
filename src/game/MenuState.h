#pragma once
#include "tovrina/TovState.h"

// The title menu, the game's first state. Empty until the game's screens are built.
class MenuState : public tovrina::TovState {
public:
    MenuState() = default;
    void create() override;
};
