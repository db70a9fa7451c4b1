/*
 * Builds immutable sounds from Ogg Vorbis bytes or ready samples, either decoding everything now
 * or keeping the bytes for decoding during playback. Both routes settle the frame count before
 * returning, because the mixer ends voices and reports positions by it.
 */
#include "platform/media/AudioData.h"

#include "platform/media/OggDecoder.h"

namespace platform::media {

std::shared_ptr<const AudioData> AudioData::fromOgg(std::vector<uint8_t> bytes, bool stream) {
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    OggDecoder decoder(shared);
    if (!decoder.ok()) return nullptr;
    auto data = std::make_shared<AudioData>();
    data->rate_ = decoder.rate();
    data->channels_ = decoder.channels();
    // At 44100 Hz the limit is 441000 frames; a sound of exactly that length is still decoded
    // whole.
    int64_t limit = static_cast<int64_t>(kWholeDecodeSeconds * decoder.rate());
    // Music, and sounds of unknown or long length, stay compressed and decode as they play.
    if (stream || decoder.totalFrames() < 0 || decoder.totalFrames() > limit) {
        data->frames_ = decoder.totalFrames();
        if (data->frames_ < 0) {
            // Unknown length: count it once so that positions and the end are known.
            std::vector<int16_t> scratch;
            int64_t frames = 0;
            size_t n;
            while ((n = decoder.read(scratch, 65536)) > 0) {
                frames += static_cast<int64_t>(n);
                // read() appends, so clearing keeps this counting pass from holding the whole
                // sound.
                scratch.clear();
            }
            data->frames_ = frames;
        }
        data->compressed_ = std::move(shared);
        return data;
    }
    data->pcm_.reserve(static_cast<size_t>(decoder.totalFrames() * decoder.channels()));
    while (static_cast<int64_t>(data->pcm_.size()) / data->channels_ < decoder.totalFrames() &&
           decoder.read(data->pcm_, 65536) > 0) {
    }
    // Counted from the samples obtained, since decoding can stop before the claimed length.
    data->frames_ = static_cast<int64_t>(data->pcm_.size()) / data->channels_;
    return data;
}

std::shared_ptr<const AudioData> AudioData::fromPcm(std::vector<int16_t> samples, int rate, int channels) {
    auto data = std::make_shared<AudioData>();
    data->rate_ = rate > 0 ? rate : 44100;
    data->channels_ = channels == 1 ? 1 : 2;
    data->frames_ = static_cast<int64_t>(samples.size()) / data->channels_;
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 are kept.
    samples.resize(static_cast<size_t>(data->frames_ * data->channels_));
    data->pcm_ = std::move(samples);
    return data;
}

}  // namespace platform::media
