#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/AudioData.h"
#include "platform/media/ID3Info.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace platform::media {

// A sound that can be played any number of times at once. Ogg Vorbis data is checked when loaded;
// short sounds are decoded then, music and long sounds as they play.
class Sound : public events::EventDispatcher {
public:
    Sound() = default;
    // A sound of the Ogg Vorbis bytes; without data when they cannot be read.
    static std::shared_ptr<Sound> fromOgg(std::vector<uint8_t> bytes, bool forceMusic = false);
    static std::shared_ptr<Sound> fromData(std::shared_ptr<const AudioData> data);

    // Takes the first `length` bytes as Ogg Vorbis; false (and no data) when they cannot be read.
    // forceMusic keeps the data compressed, decoded while playing.
    bool loadCompressedDataFromByteArray(const std::vector<uint8_t>& bytes, size_t length, bool forceMusic = false);
    // Streams from a URL. This platform reaches no network: the sound stays without data.
    void load(const std::string& url);

    // Starts a channel at startTime milliseconds, repeating `loops` more times; null without data.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);

    // Milliseconds of sound; 0 without data.
    double get_length() const { return data_ ? data_->lengthMs() : 0; }
    const ID3Info& get_id3() const { return id3_; }
    const std::shared_ptr<const AudioData>& data() const { return data_; }

private:
    std::shared_ptr<const AudioData> data_;
    ID3Info id3_;
};

}  // namespace platform::media
