#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <vector>

#include "platform/media/AudioDevice.h"

namespace platform::backend::sdl {

// The sound card through SDL: its audio thread pulls from the mixer. When no device can be opened the
// sound goes nowhere but time still passes: the mixer is stepped by the wall clock before each frame,
// so positions advance and end-of-sound events arrive as they would.
class SdlAudio : public media::AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int rate() const override { return rate_; }
    void start(media::Mixer& mixer) override;
    void beforeFrame() override;
    bool silent() const { return device_ == 0; }

private:
    static void callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int rate_ = 44100;
    media::Mixer* mixer_ = nullptr;
    std::chrono::steady_clock::time_point last_;
    double pendingFrames_ = 0;
    std::vector<float> scratch_;
};

}  // namespace platform::backend::sdl
