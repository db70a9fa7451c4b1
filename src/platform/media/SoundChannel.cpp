/*
 * Gives the owner of a playing sound a handle on its mixer voice: position, pitch, volume, pan and
 * peaks go through the shared mixer. The channel keeps its own copy of the transform and pitch for
 * the getters, and after stop() it answers the position from a saved value.
 */
#include "platform/media/SoundChannel.h"

#include "platform/media/Audio.h"

namespace platform::media {

SoundChannel::SoundChannel(Mixer::VoicePtr voice, const SoundTransform& transform)
    : voice_(std::move(voice)), transform_(transform) {}

std::shared_ptr<SoundChannel> SoundChannel::create(Mixer::VoicePtr voice, const SoundTransform& transform) {
    std::shared_ptr<SoundChannel> channel(new SoundChannel(std::move(voice), transform));
    // The voice refers back weakly, so channel and voice do not keep each other alive. This needs
    // the shared_ptr to exist already, hence a factory instead of the constructor.
    channel->voice_->owner = channel;
    return channel;
}

double SoundChannel::get_position() const {
    if (stopped_) return stoppedAt_;
    return Audio::mixer().positionMs(voice_);
}

void SoundChannel::stop() {
    if (stopped_) return;
    stoppedAt_ = Audio::mixer().positionMs(voice_);
    stopped_ = true;
    Audio::mixer().stop(voice_);
}

void SoundChannel::set_soundTransform(const SoundTransform& transform) {
    transform_ = transform;
    Audio::mixer().setTransform(voice_, static_cast<float>(transform.volume), static_cast<float>(transform.pan));
}

void SoundChannel::set_pitch(double pitch) {
    pitch_ = pitch;
    Audio::mixer().setPitch(voice_, pitch);
}

double SoundChannel::get_leftPeak() const {
    float left, right;
    Audio::mixer().peaks(voice_, left, right);
    return left;
}

double SoundChannel::get_rightPeak() const {
    float left, right;
    Audio::mixer().peaks(voice_, left, right);
    return right;
}

}  // namespace platform::media
