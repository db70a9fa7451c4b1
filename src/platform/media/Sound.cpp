/*
 * Holds the audio data of a sound and starts voices of it on the shared mixer. Loading replaces
 * the data pointer, which is null after a failure, and play() relies on that null to refuse. Each
 * play() makes a new voice and wraps it in its own channel, so plays of one sound overlap freely.
 */
#include "platform/media/Sound.h"

#include <cmath>

#include "platform/media/Audio.h"

namespace platform::media {

std::shared_ptr<Sound> Sound::fromOgg(std::vector<uint8_t> bytes, bool forceMusic) {
    auto sound = std::make_shared<Sound>();
    sound->data_ = AudioData::fromOgg(std::move(bytes), forceMusic);
    return sound;
}

std::shared_ptr<Sound> Sound::fromData(std::shared_ptr<const AudioData> data) {
    auto sound = std::make_shared<Sound>();
    sound->data_ = std::move(data);
    return sound;
}

bool Sound::loadCompressedDataFromByteArray(const std::vector<uint8_t>& bytes, size_t length, bool forceMusic) {
    std::vector<uint8_t> copy(bytes.begin(),
                              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
    data_ = AudioData::fromOgg(std::move(copy), forceMusic);
    return data_ != nullptr;
}

void Sound::load(const std::string&) { data_ = nullptr; }

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
    if (!data_) return nullptr;
    SoundTransform t = transform ? *transform : SoundTransform();
    // NaN, infinite and negative times start at the beginning. The cap of 1e12 ms below keeps the
    // product inside int64_t for any int rate. Halves round up: 10 ms at 22050 Hz is 220.5, so
    // frame 221.
    double start = std::isfinite(startTime) && startTime > 0 ? startTime : 0;
    // The frame the start time falls in, rounded to the nearest sample.
    auto frame = static_cast<int64_t>(std::llround(std::min(start, 1e12) * data_->rate() / 1000.0));
    auto voice = Audio::mixer().start(data_, frame, loops, static_cast<float>(t.volume), static_cast<float>(t.pan));
    return SoundChannel::create(std::move(voice), t);
}

}  // namespace platform::media
