#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::media {

// The samples behind a sound: 16-bit PCM at the source's own rate, one or two channels. Short sounds are
// held decoded; long ones keep their Ogg Vorbis bytes and are decoded progressively by each channel.
class AudioData {
public:
    // Sounds up to this long are decoded whole when created, unless taken as music.
    static constexpr double kWholeDecodeSeconds = 10;

    // Reads Ogg Vorbis bytes; null when they are not a readable Ogg Vorbis stream.
    static std::shared_ptr<const AudioData> fromOgg(std::vector<uint8_t> bytes, bool stream);
    // Interleaved samples already decoded (generated sounds).
    static std::shared_ptr<const AudioData> fromPcm(std::vector<int16_t> samples, int rate, int channels);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // Length in frames.
    int64_t frames() const { return frames_; }
    double lengthMs() const { return static_cast<double>(frames_) * 1000.0 / rate_; }
    bool streamed() const { return compressed_ != nullptr; }
    // The decoded samples (empty when streamed).
    const std::vector<int16_t>& pcm() const { return pcm_; }
    const std::shared_ptr<const std::vector<uint8_t>>& compressed() const { return compressed_; }

private:
    int rate_ = 44100;
    int channels_ = 2;
    int64_t frames_ = 0;
    std::vector<int16_t> pcm_;
    std::shared_ptr<const std::vector<uint8_t>> compressed_;
};

}  // namespace platform::media
