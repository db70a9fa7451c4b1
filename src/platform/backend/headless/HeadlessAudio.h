#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/AudioDevice.h"

namespace platform::backend::headless {

// An audio device without sound card: it mixes as the virtual clock advances (each headless frame, or
// advance() in tests) and can keep what it mixed and write it to a WAV file.
class HeadlessAudio : public media::AudioDevice {
public:
    // Rates outside 1 to kMaxRate frames a second give 44100.
    static constexpr int kMaxRate = 384000;
    explicit HeadlessAudio(int rate = 44100);

    // Makes a new headless device the program's audio device and returns it (owned by media::Audio).
    static HeadlessAudio* install(int rate = 44100);

    int rate() const override { return rate_; }
    void start(media::Mixer& mixer) override;
    // Mixes up to the headless backend's virtual clock, when that backend is in use.
    void beforeFrame() override;

    // Mixes `ms` more milliseconds of sound and raises the end-of-sound events, as a frame would
    // (nothing is mixed for a length that is negative, infinite or not a number).
    void advance(double ms);
    // Milliseconds mixed so far.
    double mixedMs() const { return mixedMs_; }
    int64_t mixedFrames() const { return mixedFrames_; }

    // Keeps every mixed frame (interleaved stereo floats) while on.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<float>& recorded() const { return recorded_; }
    void clearRecording() { recorded_.clear(); }
    // Writes the recorded frames as a 16-bit stereo PCM WAV file; false when it cannot be written.
    bool writeWav(const std::string& path) const;

private:
    // Frames mixed at once: a large step of the clock is mixed block by block.
    static constexpr int64_t kBlockFrames = 4096;
    // The most sound one step of the clock mixes while voices play: a longer jump mixes its first hour
    // and passes the rest as silence, so no jump of the clock, however long, keeps the caller waiting.
    static constexpr int64_t kMaxCatchUpSeconds = 3600;

    void mixTo(double ms);
    double backendClock() const;
    const void* currentBackend() const;

    int rate_;
    media::Mixer* mixer_ = nullptr;
    double mixedMs_ = 0;
    int64_t mixedFrames_ = 0;
    double lastClock_ = 0;
    const void* followed_ = nullptr;
    bool recording_ = false;
    std::vector<float> recorded_;
    std::vector<float> buffer_;
};

}  // namespace platform::backend::headless
