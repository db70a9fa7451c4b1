/*
 * Defines the sprite's constructor and destructor, both with their default behaviour.
 */
#include "platform/display/Sprite.h"

namespace platform::display {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

}  // namespace platform::display
