#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/events/Event.h"
#include "platform/media/Audio.h"
#include "platform/media/Sound.h"

using platform::backend::sdl::SdlAudio;
using platform::media::Audio;
using platform::media::AudioData;
using platform::media::Sound;

namespace {
// Plays 50 ms of sound on the device and waits for its end event. The bound only keeps a broken device
// from hanging the run: it is far beyond what the slowest machine needs.
bool playsToTheEnd() {
    auto sound = Sound::fromData(AudioData::fromPcm(std::vector<int16_t>(2205 * 2, 1000), 44100, 2));
    auto channel = sound->play();
    bool ended = false;
    channel->addEventListener(platform::events::Event::SOUND_COMPLETE, [&](platform::events::Event&) { ended = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Audio::beforeFrame();
    }
    return ended;
}
}  // namespace

// The sound card's thread (SDL's dummy driver here) pulls from the mixer.
TEST(SdlAudio, FeedsTheMixerFromTheAudioThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = std::make_unique<SdlAudio>();
    EXPECT_FALSE(device->silent());
    Audio::setDevice(std::move(device));
    EXPECT_TRUE(playsToTheEnd());
    Audio::shutdown();
}

// Without any device time still passes: positions advance and end events come.
TEST(SdlAudio, FallsBackToASilentDevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = std::make_unique<SdlAudio>();
    EXPECT_TRUE(device->silent());
    EXPECT_EQ(device->rate(), 44100);
    Audio::setDevice(std::move(device));
    EXPECT_TRUE(playsToTheEnd());
    Audio::shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}
