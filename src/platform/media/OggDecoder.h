#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::media {

// Progressive Ogg Vorbis decoding over bytes in memory (vorbisfile), to 16-bit PCM of at most two
// channels. The stream's first link fixes the rate and channels; decoding ends where a later link
// would change them.
class OggDecoder {
public:
    explicit OggDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when the bytes are not a readable Ogg Vorbis stream.
    bool ok() const { return open_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // Frames in the whole stream, or -1 when unknown.
    int64_t totalFrames() const { return total_; }
    // Continues decoding at the frame; false when that is not possible. A failed seek finishes the
    // decoder: damaged data can leave vorbisfile in a state that crashes a later read.
    bool seek(int64_t frame);
    // Appends up to maxFrames decoded frames to `out` (interleaved); returns the number appended, 0 at the
    // end. A read error finishes the decoder as a failed seek does.
    size_t read(std::vector<int16_t>& out, size_t maxFrames);
    // True once a seek or a read has failed: nothing more is decoded, whatever is asked.
    bool failed() const { return failed_; }

    // The vorbisfile state and the read position in the bytes (reached by the decoder's I/O callbacks).
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
    bool ended_ = false;
    bool failed_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int sourceChannels_ = 0;
    int64_t total_ = -1;
};

}  // namespace platform::media
