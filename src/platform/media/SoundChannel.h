#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundTransform.h"

namespace platform::media {

// One playing instance of a sound. Raises "soundComplete" on the main thread, before the next frame
// event, when the sound reaches its end; never after stop().
class SoundChannel : public events::EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    static std::shared_ptr<SoundChannel> create(Mixer::VoicePtr voice, const SoundTransform& transform);

    // Milliseconds into the sound, exact to the sample; frozen by stop(), the sound's length at its end.
    double get_position() const;
    void stop();
    SoundTransform get_soundTransform() const { return transform_; }
    void set_soundTransform(const SoundTransform& transform);
    double get_pitch() const { return pitch_; }
    void set_pitch(double pitch);
    // The loudest sample of each side in the last mixed block, after volume and pan (0 to 1).
    double get_leftPeak() const;
    double get_rightPeak() const;

    const Mixer::VoicePtr& voice() const { return voice_; }

private:
    SoundChannel(Mixer::VoicePtr voice, const SoundTransform& transform);

    Mixer::VoicePtr voice_;
    SoundTransform transform_;
    double pitch_ = 1;
    bool stopped_ = false;
    double stoppedAt_ = 0;
};

}  // namespace platform::media
