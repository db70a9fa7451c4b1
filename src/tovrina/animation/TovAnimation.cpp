/*
 * Moves a position through a list of frame indices as time passes. play chooses direction and
 * start; update then spends the elapsed time in steps of delay and passes each new position to
 * set_curFrame, which looks up the sprite frame index and, at the end of a run that does not loop,
 * reports to the controller. Positions count in list order even when playing in reverse.
 */
#include "tovrina/animation/TovAnimation.h"

#include <algorithm>

#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/math/TovRandom.h"

namespace tovrina::animation {

TovAnimation::TovAnimation(TovAnimationController* parent, std::optional<std::string> name, Frames frames,
                           int frameRate, bool looped, bool flipX, bool flipY)
    : TovBaseAnimation(parent, std::move(name)),
      looped(looped),
      flipX(flipX),
      flipY(flipY),
      _frames(std::move(frames)) {
    set_frameRate(frameRate);
}

int TovAnimation::set_frameRate(int value) {
    frameRate = value;
    delay = value > 0 ? 1.0 / value : 0;
    return value;
}

void TovAnimation::fireFinish() {
    if (parent) parent->fireFinishCallback(name);
}

int TovAnimation::set_curFrame(int frame) {
    int last = get_numFrames() - 1;
    // Counts steps from the end that play starts at. With 4 frames in reverse, frame 3 is position
    // 0, while frame -1 is position 4, past the end, and so finishes a run that does not loop.
    int position = reversed ? last - frame : frame;
    if (position < 0) {
        curFrame = TovG::random->int_(0, last);
    } else if (looped || position <= last) {
        curFrame = frame;
    } else {
        finished = true;
        curFrame = reversed ? 0 : last;
    }
    bool inside = _frames && curFrame >= 0 && curFrame < static_cast<int>(_frames->size());
    set_curIndex(inside ? (*_frames)[static_cast<size_t>(curFrame)] : 0);
    if (finished) fireFinish();
    return frame;
}

void TovAnimation::play(bool force, bool reversedArg, int frame) {
    if (!force && !finished && reversed == reversedArg) {
        finished = false;
        paused = false;
        return;
    }
    _frameTimer = 0;
    reversed = reversedArg;
    paused = false;
    int last = get_numFrames() - 1;
    if (frame >= 0) {
        frame = std::min(frame, last);
        // A start frame counts from the end in reverse: with 4 frames, 1 becomes 3 - 1 = 2.
        if (reversed) frame = last - frame;
    }
    finished = delay <= 0 || (frame < 0 && reversed);
    if (frame < 0) frame = TovG::random->int_(0, last);
    set_curFrame(frame);
    if (finished) fireFinish();
}

void TovAnimation::restart() { play(true, reversed); }

void TovAnimation::stop() {
    finished = true;
    paused = true;
}

void TovAnimation::finish() {
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void TovAnimation::reset() {
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void TovAnimation::reverse() {
    reversed = !reversed;
    if (finished) play(false, reversed);
}

void TovAnimation::update(double elapsed) {
    if (delay <= 0 || finished || paused) return;
    _frameTimer += elapsed;
    // A long step can cross several frames: a delay of 0.1 and 0.35 elapsed give three, with about
    // 0.05 kept for the next update. Finishing ends the loop early.
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        int next;
        if (looped) {
            int last = get_numFrames() - 1;
            int position = reversed ? last - curFrame : curFrame;
            if (position == last) next = reversed ? last : 0;
            else next = reversed ? curFrame - 1 : curFrame + 1;
        } else {
            next = reversed ? curFrame - 1 : curFrame + 1;
        }
        set_curFrame(next);
    }
}

void TovAnimation::destroy() {
    _frames = nullptr;
    TovBaseAnimation::destroy();
}

std::shared_ptr<TovBaseAnimation> TovAnimation::clone(TovAnimationController* newParent) {
    return std::make_shared<TovAnimation>(newParent, name, _frames, frameRate, looped, flipX, flipY);
}

}  // namespace tovrina::animation
