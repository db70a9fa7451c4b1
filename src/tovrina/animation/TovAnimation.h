#pragma once
#include <memory>
#include <vector>

#include "tovrina/animation/TovBaseAnimation.h"

namespace tovrina::animation {

// A named list of frame indices played at a frame rate, once or looped, forwards or reversed.
// A new animation is finished and paused: nothing moves until `play`. The frame list is shared with
// whoever gave it (the controller's append operations push onto it).
class TovAnimation : public TovBaseAnimation {
public:
    using Frames = std::shared_ptr<std::vector<int>>;

    TovAnimation(TovAnimationController* parent, std::optional<std::string> name, Frames frames, int frameRate = 0,
                 bool looped = true, bool flipX = false, bool flipY = false);

    int frameRate = 0;  // write through set_frameRate
    int curFrame = 0;   // position in _frames; write through set_curFrame
    double delay = 0;   // seconds per frame; 0 for a frame rate of 0 or less
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;
    Frames _frames;
    double _frameTimer = 0;

    int get_numFrames() const { return _frames ? static_cast<int>(_frames->size()) : 0; }
    int set_frameRate(int value);
    // A position before the start asks for a random frame; past the end of a non-looped animation it
    // finishes on the last frame. Calls the controller's finish callback whenever it ends finished.
    int set_curFrame(int frame);

    // Only resumes when asked for the running animation in the same direction without force; a
    // negative frame starts on a random one.
    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart();
    void stop();
    void finish();
    void reset();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void reverse();

    void update(double elapsed) override;
    void destroy() override;
    std::shared_ptr<TovBaseAnimation> clone(TovAnimationController* newParent) override;

private:
    void fireFinish();
};

}  // namespace tovrina::animation
