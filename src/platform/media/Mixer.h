#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/AudioData.h"

namespace platform::media {

class OggDecoder;
class SoundChannel;

// Mixes any number of playing sounds into one stereo stream at the device's rate. Each voice has its
// volume and pan, is resampled from its own rate by linear interpolation, and keeps its position as an
// exact count of source frames (a whole frame plus a remainder), so positions never drift.
// Thread safety: every member may be called from any thread; the audio thread calls mix().
class Mixer {
public:
    struct Voice {
        std::shared_ptr<const AudioData> data;
        int64_t startFrame = 0;
        int loops = 0;
        float volume = 1;
        float pan = 0;
        double pitch = 1;
        // Position: frame + remainder / denominator of the step ratio.
        int64_t frame = 0;
        int64_t remainder = 0;
        float leftPeak = 0;
        float rightPeak = 0;
        bool ended = false;    // reached its end (queued for the end-of-sound event)
        bool stopped = false;  // stopped by its owner; no event
        // Streamed data: the decoder and a window of decoded frames starting at windowStart.
        std::unique_ptr<OggDecoder> decoder;
        std::vector<int16_t> window;
        int64_t windowStart = 0;
        bool decodeEnded = false;
        // Main thread only: the channel to tell of the end.
        std::weak_ptr<SoundChannel> owner;
    };
    using VoicePtr = std::shared_ptr<Voice>;

    explicit Mixer(int deviceRate = 44100);
    ~Mixer();

    void setDeviceRate(int rate);
    int deviceRate() const;

    // Starts a voice at a frame of the data (0 loops plays it once).
    VoicePtr start(std::shared_ptr<const AudioData> data, int64_t startFrame, int loops, float volume, float pan);
    void stop(const VoicePtr& voice);
    void setTransform(const VoicePtr& voice, float volume, float pan);
    void setPitch(const VoicePtr& voice, double pitch);
    // Position in milliseconds of the source; at its end once ended.
    double positionMs(const VoicePtr& voice) const;
    int64_t positionFrames(const VoicePtr& voice) const;
    void peaks(const VoicePtr& voice, float& left, float& right) const;

    // Writes `frames` stereo frames (interleaved floats, clipped to [-1, 1]) of every playing voice.
    void mix(float* out, size_t frames);
    // Voices that reached their end since the last call, in the order they ended.
    std::vector<VoicePtr> takeEnded();
    size_t playingVoices() const;
    // Frames decoded so far for streamed voices (the work streaming costs).
    int64_t decodedFrames() const;
    // Drops every voice (tests; shutdown).
    void clear();

private:
    void mixVoice(Voice& voice, float* out, size_t frames);
    bool ensureFrame(Voice& voice, int64_t frame);
    void restart(Voice& voice);

    mutable std::mutex mutex_;
    int deviceRate_;
    std::vector<VoicePtr> voices_;
    std::vector<VoicePtr> ended_;
    int64_t decodedFrames_ = 0;
};

}  // namespace platform::media
