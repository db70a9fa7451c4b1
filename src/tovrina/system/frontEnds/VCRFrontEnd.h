#pragma once

namespace tovrina::system::frontEnds {

// The replay front end (TovG::vcr): the pause switch the game loop consults every frame. It records
// and plays nothing; nothing in the program calls pause or resume.
class VCRFrontEnd {
public:
    bool paused = false;         // while set, frames neither step nor draw...
    bool stepRequested = false;  // ...except one frame each time this is set (the loop clears it)

    // Shows the platform cursor (unless the mouse uses it anyway) and pauses.
    void pause();
    // Hides the platform cursor again (unless the mouse uses it) and resumes.
    void resume();
};

}  // namespace tovrina::system::frontEnds
