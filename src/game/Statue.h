#pragma once
#include <memory>
#include <string>

#include "tovrina/TovSprite.h"

class GameState;

// A save point. Facing it and pressing Z saves the game; its `ID` is the entrance, on the tile below
// it, where a saved game resumes.
class Statue : public tovrina::TovSprite {
public:
    GameState* gs = nullptr;  // the state it stands in, which owns it

    static std::shared_ptr<Statue> create(double x, double y, GameState& gs, const std::string& id);

    void update(double elapsed) override;
    // Saves position and progress. A white flash and the spell sound tell the record is on disk, in
    // the frame of the save; when it could not be written there is no flash and the hurt sound plays
    // instead. True when written.
    bool saveContents();

protected:
    Statue() = default;
};
