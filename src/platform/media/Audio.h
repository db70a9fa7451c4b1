#pragma once
#include <memory>

#include "platform/media/AudioDevice.h"
#include "platform/media/Mixer.h"

namespace platform::media {

// The program's one mixer and audio device, and the hand-over of end-of-sound events to the main thread.
class Audio {
public:
    // The mixer; the first use opens the linked backend's default device.
    static Mixer& mixer();
    // Replaces the device (tests, backends); voices keep playing on the new one.
    static void setDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice* device();
    // Main thread, before each frame event: lets the device mix up to now, then raises "soundComplete" on
    // the channel of every sound that reached its end.
    static void beforeFrame();
    // Raises the pending end-of-sound events only.
    static void dispatchEnded();
    // Stops every voice and closes the device.
    static void shutdown();
};

}  // namespace platform::media
