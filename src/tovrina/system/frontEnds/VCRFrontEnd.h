#pragma once
#include <optional>
#include <string>

#include "tovrina/system/replay/TovReplay.h"

namespace tovrina::system::frontEnds {

// The replay front end (TovG::vcr): the pause switch the game loop consults each frame, and the
// recording and playback of the keyboard's and the mouse's input through a TovReplay.
//
// A recording or a playback starts with a fresh game: asking for either resets the game at its next
// step, and the random generator's seed is stored with the recording and given back on playback,
// so the same input gives the same run. Where the replay text is kept is the caller's affair.
class VCRFrontEnd {
public:
    bool paused = false;         // while set, frames neither step nor draw...
    bool stepRequested = false;  // ...except one frame each time this is set
    bool recording = false;      // each step's input goes into `replay`
    bool replaying = false;      // each step's input comes from `replay`, not from the devices
    replay::TovReplay replay;

    // Shows the platform cursor (unless the mouse uses it anyway) and pauses.
    void pause();
    // Hides the platform cursor again (unless the mouse uses it) and resumes.
    void resume();

    // Resets the game at its next step and records from there (a playback in progress ends).
    void startRecording();
    // Ends the recording; its text, or nothing when no frame had any input.
    std::optional<std::string> stopRecording();
    // Reads a replay text, resets the game at its next step and plays the text from there, one frame
    // per step; the devices take over again after its last record (a recording in progress ends).
    void loadReplay(const std::string& text);
    // Ends a playback at once and releases every input.
    void stopReplay();

    // The game object's hooks. Once per step, after a pending game reset: starts what was asked for.
    void handleReplayRequests();
    // Once per step, in place of the input managers' own update: the devices' input (recorded when
    // recording) or the next frame of the playback.
    void updateInput();

private:
    enum class Request { NONE, RECORD, PLAY };
    Request request_ = Request::NONE;
};

}  // namespace tovrina::system::frontEnds
