#pragma once

namespace platform::backend::sdl {

// When the next frame is due. Frames keep their cadence (the due time advances by one period per
// frame, so a slightly late frame is made up by the next one coming sooner); when the loop has fallen
// more than a period behind, the missed frames are dropped, never run in a burst, and the next frame
// is due at once. Times in milliseconds.
class FramePacer {
public:
    explicit FramePacer(double start) : next_(start) {}
    // Milliseconds until the next frame (0 when it is due).
    double wait(double now) const { return now < next_ ? next_ - now : 0; }
    // A frame ran; `now` is the time after it, `period` the current frame period.
    void frameDone(double now, double period) {
        next_ += period;
        if (next_ < now - period) next_ = now;
    }
    double next() const { return next_; }

private:
    double next_;
};

}  // namespace platform::backend::sdl
