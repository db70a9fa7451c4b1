#pragma once
#include <memory>

namespace platform::media {

class Mixer;

// Where the mixed sound goes: the sound card (sdl backend, mixing in its audio thread), a silent stand-in
// when no device opens, or the headless recorder that mixes as the virtual clock advances.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Output frames per second.
    virtual int rate() const = 0;
    // Starts feeding from the mixer.
    virtual void start(Mixer& mixer) = 0;
    // On the main thread, before each frame event: devices without their own audio thread mix up to now.
    virtual void beforeFrame() {}
};

}  // namespace platform::media
