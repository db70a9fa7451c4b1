#pragma once
#include "platform/display/Sprite.h"

// The document sprite: builds the game object with the title menu as its first state.
// The set-up runs as `construct()` right after the object is made, so that overrides of
// the most derived class (DocumentClass::get_stage) are in effect while it runs.
class Main : public platform::display::Sprite {
public:
    Main() = default;

protected:
    void construct();
};
