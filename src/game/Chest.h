#pragma once
#include <memory>
#include <string>

#include "tovrina/TovSprite.h"

class GameState;

// A chest holding one piece of equipment. Facing it and pressing Z opens the swap dialog; its `ID`
// is its index in the map's chest list of the save.
class Chest : public tovrina::TovSprite {
public:
    int contents = 0;         // the equipment row inside
    GameState* gs = nullptr;  // the state it stands in, which owns it

    static std::shared_ptr<Chest> create(double x, double y, int contents, GameState& gs, const std::string& id);

    void update(double elapsed) override;
    // Stores the contents in the save at once. True when written.
    bool saveContents();

protected:
    Chest() = default;
};
