/*
 * Holds the state of one sound and the operations that load, play, place and fade it. The sound
 * and its TovSoundGroup refer to each other with unequal ownership: the sound shares ownership of
 * the group, while the group lists the sound by raw pointer. Volume changes in the group reach the
 * sound through updateTransform, which combines them with the sound's own volume.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/TovBasic.h"
#include "tovrina/system/TovSoundAsset.h"
#include "tovrina/tweens/TweenOptions.h"

namespace platform::events {
class Event;
}
namespace platform::media {
class Sound;
class SoundChannel;
class SoundTransform;
}  // namespace platform::media

namespace tovrina {
class TovObject;
}
namespace tovrina::tweens {
class TovTween;
}

namespace tovrina::system {

class TovSoundGroup;

// One playable sound: its platform sound, the channel while it plays, its own volume and pan, looping
// with a loop-back point, fades, and an optional proximity rule. Its transform volume is its own volume
// times its group's volume times the sound front end's global volume (0 while muted).
class TovSound : public TovBasic {
public:
    using Callback = std::function<void()>;

    double x = 0;
    double y = 0;
    bool persist = false;
    std::optional<std::string> name;
    std::optional<std::string> artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    Callback onComplete;
    bool looped = false;
    double loopTime = 0;
    std::shared_ptr<tweens::TovTween> fadeTween;

    std::shared_ptr<platform::media::Sound> _sound;
    // Being non-null is the whole test behind get_playing, so whatever ends playback has to clear
    // this pointer as well.
    std::shared_ptr<platform::media::SoundChannel> _channel;
    std::shared_ptr<platform::media::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _pitch = 1;
    double _volumeAdjust = 1;
    std::shared_ptr<TovObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;

    TovSound();
    ~TovSound() override;

    void reset();
    void destroy() override;
    void update(double elapsed) override;
    void kill() override;

    // TovSoundAsset converts implicitly from a platform sound, a factory or an asset id, so
    // callers can pass these directly; a null pointer or empty factory becomes a null asset.
    TovSound* loadEmbedded(const TovSoundAsset& source, bool Looped = false, bool AutoDestroy = false,
                           Callback OnComplete = nullptr);
    TovSound* loadStream(const std::string& url, bool Looped = false, bool AutoDestroy = false,
                         Callback OnComplete = nullptr);
    TovSound* proximity(double X, double Y, std::shared_ptr<TovObject> TargetObject, double Radius, bool Pan = true);
    TovSound* play(bool ForceRestart = false, double StartTime = 0);
    TovSound* resume();
    TovSound* pause();
    TovSound* stop();
    TovSound* fadeOut(double Duration = 1, double To = 0, tweens::TweenOptions::Callback onComplete = nullptr);
    TovSound* fadeIn(double Duration = 1, double From = 0, double To = 1,
                     tweens::TweenOptions::Callback onComplete = nullptr);
    void volumeTween(double value);
    double getActualVolume() const;
    void setPosition(double X = 0, double Y = 0);
    // TovSoundGroup calls this on each listed sound when its volume changes, and from remove once
    // group_ is null, so the old group's factor no longer counts.
    void updateTransform();
    void startSound(double StartTime);
    void stopped(platform::events::Event& event);
    void cleanup(bool destroySound, bool resetPosition = true);
    void gotID3(platform::events::Event& event);
    void onFocus();
    void onFocusLost();

    const std::shared_ptr<TovSoundGroup>& get_group() const { return group_; }
    // TovSoundGroup::add does nothing but call this after its duplicate check, so the move between
    // the two groups' lists has to happen here.
    std::shared_ptr<TovSoundGroup> set_group(std::shared_ptr<TovSoundGroup> group);
    bool get_playing() const { return _channel != nullptr; }
    double get_volume() const { return _volume; }
    double set_volume(double value);
    double get_pitch() const { return _pitch; }
    double set_pitch(double value);
    double get_pan() const;
    double set_pan(double value);
    // Returns the stored value without asking the channel, so it is as recent as the last write to
    // _time.
    double get_time() const { return _time; }
    double set_time(double value);

    std::string toString() const override;

private:
    friend class TovSoundGroup;
    std::function<void(double)> fadeFunction();
    TovSound* loaded(bool Looped, bool AutoDestroy, Callback OnComplete);
    // TovSoundGroup::remove clears this directly as a friend, after erasing the sound from its
    // list, to keep both sides in agreement.
    std::shared_ptr<TovSoundGroup> group_;
};

}  // namespace tovrina::system
