#pragma once
#include <memory>

#include "platform/media/AudioDevice.h"
#include "platform/media/Mixer.h"

namespace platform::media {

// The program's one mixer and audio device, and the hand-over of end-of-sound events to the main thread.
// The backend in use installs its device when it opens its window (sdl: the sound card; headless: the
// recorder); until then sounds can be started but do not advance.
class Audio {
public:
    static Mixer& mixer();
    // Replaces the device (tests, backends); voices keep playing on the new one.
    static void setDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice* device();
    static bool hasDevice() { return device() != nullptr; }
    // Main thread, before each frame event: lets the device mix up to now, then raises "soundComplete" on
    // the channel of every sound that reached its end.
    static void beforeFrame();
    // Raises the pending end-of-sound events only.
    static void dispatchEnded();
    // Stops every voice and closes the device.
    static void shutdown();
};

}  // namespace platform::media
