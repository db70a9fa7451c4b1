/*
 * Feeds the mixer's output to an SDL audio device, or discards it when none opened. Construction
 * fixes the rate, and start() then supplies the mixer. From there mix() runs on SDL's audio thread
 * if there is a device, otherwise in beforeFrame() on the caller's thread.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/media/Mixer.h"

namespace platform::backend::sdl {

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudio::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts the format and channel count when the card wants others; the rate we follow.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ != 0 && have.freq > 0) rate_ = have.freq;
    }
    if (device_ == 0) std::fprintf(stderr, "No audio device: %s; sound is silent\n", SDL_GetError());
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::start(media::Mixer& mixer) {
    // The lock keeps the callback from running while the pointer it reads is changed.
    if (device_ != 0) SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    if (device_ != 0) {
        SDL_UnlockAudioDevice(device_);
        // SDL opens devices paused, so playback begins here, once the mixer is set.
        SDL_PauseAudioDevice(device_, 0);
    }
    last_ = std::chrono::steady_clock::now();
}

void SdlAudio::callback(void* self, Uint8* stream, int length) {
    if (length <= 0) return;
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes: 8192 bytes hold 1024 frames.
    size_t frames = static_cast<size_t>(length) / (2 * sizeof(float));
    if (audio->mixer_) audio->mixer_->mix(out, frames);
    else std::fill(out, out + frames * 2, 0.0f);
}

void SdlAudio::beforeFrame() {
    if (device_ != 0 || !mixer_) return;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    // Moved to now even when the time is capped below, so the rest of a stall is dropped.
    last_ = now;
    // A long stall is not made up in one go.
    pendingFrames_ += std::min(seconds, 0.25) * rate_;
    auto frames = static_cast<size_t>(pendingFrames_);
    if (frames == 0) return;
    // The fraction is carried over so the clock does not drift: 736.47 frames due mix 736 and
    // leave 0.47.
    pendingFrames_ -= static_cast<double>(frames);
    scratch_.resize(frames * 2);
    mixer_->mix(scratch_.data(), frames);
}

}  // namespace platform::backend::sdl
