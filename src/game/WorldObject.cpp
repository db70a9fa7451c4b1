/*
 * Reads integers from property text and tests whether the hero faces an object from an adjoining
 * tile.
 */
#include "game/WorldObject.h"

#include "game/GameState.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/input/keyboard/TovKeyboard.h"

using tovrina::TovObject;

int WorldObject::parseInt(const std::string& text) { return runtime::parseLeadingInt(text).value_or(0); }

bool WorldObject::facedWithZ(const TovObject& object, const GameState& gs) {
    if (!gs.player || !tovrina::TovG::keys->justPressed->get_Z()) return false;
    const double x = object.x, y = object.y, hx = gs.player->x, hy = gs.player->y;
    const int g = GameState::GRID;
    // Each case pairs a side with the direction facing back: left of the object he must face
    // right. One coordinate has to be equal, so diagonal neighbours fail.
    return (hx == x - g && hy == y && gs.direction == TovObject::RIGHT) ||
           (hx == x + g && hy == y && gs.direction == TovObject::LEFT) ||
           (hx == x && hy == y - g && gs.direction == TovObject::DOWN) ||
           (hx == x && hy == y + g && gs.direction == TovObject::UP);
}
