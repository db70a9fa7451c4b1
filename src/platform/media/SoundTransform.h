#pragma once

namespace platform::media {

// Volume (0 silent, 1 full) and pan (-1 left, 0 centre, 1 right) of a playing sound.
class SoundTransform {
public:
    explicit SoundTransform(double volume = 1, double pan = 0) : volume(volume), pan(pan) {}
    double volume;
    double pan;
};

}  // namespace platform::media
