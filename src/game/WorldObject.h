#pragma once
#include <string>

namespace tovrina {
class TovObject;
}
class GameState;

// What the objects of a map share: reading their integer properties and the facing test.
class WorldObject {
public:
    // The integer a property text starts with (the standard reading of a leading integer), 0 when it
    // does not start with one.
    static int parseInt(const std::string& text);
    // The hero stands on the tile beside `object`, his last step was towards it, and Z was just
    // pressed. Positions must match exactly, so the test holds only while he stands on the grid.
    static bool facedWithZ(const tovrina::TovObject& object, const GameState& gs);
};
