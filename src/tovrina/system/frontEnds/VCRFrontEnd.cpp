#include "tovrina/system/frontEnds/VCRFrontEnd.h"

#include "platform/ui/Mouse.h"
#include "tovrina/TovG.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"

namespace tovrina::system::frontEnds {

namespace {
// The mouse manager decides whether the platform cursor is its cursor.
bool mouseUsesSystemCursor() { return TovG::mouse && TovG::mouse->useSystemCursor; }
}  // namespace

void VCRFrontEnd::pause() {
    if (paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::hide();
    paused = false;
}

void VCRFrontEnd::startRecording() {
    replaying = false;
    recording = false;
    request_ = Request::RECORD;
    if (TovG::game) TovG::resetGame();
}

std::optional<std::string> VCRFrontEnd::stopRecording() {
    recording = false;
    if (request_ == Request::RECORD) request_ = Request::NONE;
    return replay.save();
}

void VCRFrontEnd::loadReplay(const std::string& text) {
    recording = false;
    replaying = false;
    replay.load(text);
    request_ = Request::PLAY;
    if (TovG::game) TovG::resetGame();
}

void VCRFrontEnd::stopReplay() {
    if (request_ == Request::PLAY) request_ = Request::NONE;
    if (!replaying) return;
    replaying = false;
    if (TovG::inputs) TovG::inputs->reset();
}

// The game's reset has just drawn a new seed: a recording keeps it, a playback puts the recorded
// one in its place before the first state is made.
void VCRFrontEnd::handleReplayRequests() {
    Request request = request_;
    request_ = Request::NONE;
    if (request == Request::RECORD) {
        replay.create(TovG::random ? TovG::random->get_initialSeed() : 0);
        recording = true;
    } else if (request == Request::PLAY) {
        replay.rewind();
        if (TovG::random) TovG::random->set_initialSeed(replay.seed);
        replaying = true;
    }
}

void VCRFrontEnd::updateInput() {
    if (replaying) {
        replay.playNextFrame();
        if (replay.finished) replaying = false;
        return;
    }
    if (TovG::inputs) TovG::inputs->update();
    if (recording) replay.recordFrame();
}

}  // namespace tovrina::system::frontEnds
