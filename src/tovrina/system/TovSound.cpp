/*
 * Plays one sound through a platform channel and keeps its volume, pan, pause position and fades.
 * A loader resets the object and sets the sound, then play or resume calls startSound, which opens
 * the channel; update follows the channel's position and the proximity target while it is open.
 * Pausing, stopping and reaching the end go through cleanup, which closes the channel. Volume
 * changes meet in updateTransform, where mute, global, group, own and proximity factors are
 * multiplied. A null channel means that nothing is playing, and many methods branch on that.
 */
#include "tovrina/system/TovSound.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/TovSoundGroup.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/misc/NumTween.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::system {

namespace {
constexpr const char* kId3 = "id3";
using platform::events::Event;
using platform::events::listener;
}  // namespace

TovSound::TovSound() {
    _volumeAdjust = 1;
    // Pitch is set here and not in reset, so it survives loading another sound.
    _pitch = 1;
    _time = 0;
    _alreadyPaused = false;
    reset();
}

TovSound::~TovSound() {
    if (_channel) {
        _channel->removeEventListener(Event::SOUND_COMPLETE, listener(this, &TovSound::stopped));
        _channel->stop();
    }
    if (_sound) _sound->removeEventListener(kId3, listener(this, &TovSound::gotID3));
    if (group_) {
        // The group lists its sounds by plain pointer, so this one must be taken out before its
        // memory goes.
        auto& list = group_->sounds;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TovSound::reset() {
    // Channel, sound and listeners of the previous use are released before the defaults are
    // restored. Group membership is left as it was.
    destroy();
    x = y = 0;
    _time = 0;
    _volume = 1;
    _volumeAdjust = 1;
    _paused = false;
    loopTime = 0;
    looped = false;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    visible = false;
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    if (!_transform) _transform = std::make_shared<platform::media::SoundTransform>();
    _transform->pan = 0;
}

void TovSound::destroy() {
    _transform = nullptr;
    exists = false;
    active = false;
    _target = nullptr;
    name.reset();
    artist.reset();
    if (_channel) {
        // The listener goes before the stop, so that stopping cannot be taken for the sound
        // reaching its end.
        _channel->removeEventListener(Event::SOUND_COMPLETE, listener(this, &TovSound::stopped));
        _channel->stop();
        _channel = nullptr;
    }
    if (_sound) {
        _sound->removeEventListener(kId3, listener(this, &TovSound::gotID3));
        _sound = nullptr;
    }
    onComplete = nullptr;
    TovBasic::destroy();
}

void TovSound::update(double) {
    if (!_channel) return;
    _time = _channel->get_position();
    double factor = 1;
    if (_target) {
        auto targetPoint = _target->getPosition(math::TovPoint::get());
        double distance = targetPoint->distanceTo(*math::TovPoint::weak(x, y));
        double targetX = targetPoint->get_x();
        targetPoint->put();
        double ratio = distance / _radius;
        // A zero radius with the target on the sound (0 / 0) counts as no distance.
        if (std::isnan(ratio)) ratio = 0;
        // Volume falls in a straight line from the sound's position to the radius. At distance 50
        // with radius 200 the ratio is 0.25 and the factor 0.75; beyond the radius it is 0.
        factor = 1 - std::clamp(ratio, 0.0, 1.0);
        if (_proximityPan && _transform) {
            // A sound to the right of its target gets a positive pan: x = 300 against a target at
            // 200 with radius 200 gives 0.5.
            double pan = (x - targetX) / _radius;
            if (std::isnan(pan)) pan = 0;
            _transform->pan = std::clamp(pan, -1.0, 1.0);
        }
    }
    _volumeAdjust = factor;
    updateTransform();
    if (!_channel) return;
    double volume = _transform ? _transform->volume : 0;
    if (volume > 0) {
        // Dividing by the applied volume makes the amplitude independent of it: a peak of 0.3 at
        // volume 0.5 reads as 0.6. At volume 0 the division is avoided and the amplitudes are 0.
        amplitudeLeft = _channel->get_leftPeak() / volume;
        amplitudeRight = _channel->get_rightPeak() / volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitudeLeft = amplitudeRight = amplitude = 0;
    }
}

void TovSound::kill() {
    TovBasic::kill();
    cleanup(false, true);
}

TovSound* TovSound::loadEmbedded(const TovSoundAsset& source, bool Looped, bool AutoDestroy, Callback OnComplete) {
    // A null source returns before the reset, so the sound loaded earlier stays usable.
    if (source.isNull()) return this;
    reset();
    if (auto sound = source.sound()) {
        _sound = *sound;
    } else if (auto soundClass = source.soundClass()) {
        _sound = (*soundClass)();
    } else if (auto id = source.assetId()) {
        using platform::assets::Assets;
        using platform::assets::AssetType;
        // An id found under neither type leaves the sound null, and startSound then returns
        // without playing.
        if (Assets::exists(*id, AssetType::SOUND) || Assets::exists(*id, AssetType::MUSIC))
            _sound = Assets::getSound(*id, true);
    }
    return loaded(Looped, AutoDestroy, std::move(OnComplete));
}

// Both loaders end alike: the sound is loaded and stopped.
TovSound* TovSound::loaded(bool Looped, bool AutoDestroy, Callback OnComplete) {
    looped = Looped;
    autoDestroy = AutoDestroy;
    updateTransform();
    exists = true;
    onComplete = std::move(OnComplete);
    return this;
}

TovSound* TovSound::loadStream(const std::string& url, bool Looped, bool AutoDestroy, Callback OnComplete) {
    reset();
    _sound = std::make_shared<platform::media::Sound>();
    // The listener is added before loading starts, so the tag event cannot arrive unheard.
    _sound->addEventListener(kId3, listener(this, &TovSound::gotID3));
    _sound->load(url);
    return loaded(Looped, AutoDestroy, std::move(OnComplete));
}

TovSound* TovSound::proximity(double X, double Y, std::shared_ptr<TovObject> TargetObject, double Radius, bool Pan) {
    x = X;
    y = Y;
    _target = std::move(TargetObject);
    _radius = Radius;
    _proximityPan = Pan;
    return this;
}

TovSound* TovSound::play(bool ForceRestart, double StartTime) {
    if (!exists) return this;
    // A forced restart clears the pause, so StartTime applies. Otherwise a playing sound is left
    // alone and a paused one continues from its stored time, ignoring StartTime: paused at 1200,
    // play() goes on from 1200.
    if (ForceRestart) cleanup(false, true);
    else if (_channel) return this;
    if (_paused) startSound(_time);
    else startSound(StartTime);
    return this;
}

TovSound* TovSound::resume() {
    if (_paused) startSound(_time);
    return this;
}

TovSound* TovSound::pause() {
    if (!_channel) return this;
    // The position has to be read before cleanup drops the channel; resume starts from it.
    _time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
    return this;
}

TovSound* TovSound::stop() {
    // With autoDestroy set, stopping also unloads the sound, and a loader must run before it can
    // play again.
    cleanup(autoDestroy, true);
    return this;
}

TovSound* TovSound::fadeOut(double Duration, double To, tweens::TweenOptions::Callback onComplete) {
    // The previous fade is cancelled first, or two tweens would set the volume in turn.
    if (fadeTween) fadeTween->cancel();
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete);
    // The fade may outlive the sound: it holds it weakly.
    fadeTween = tweens::TovTween::num(get_volume(), To, Duration, &options, fadeFunction());
    return this;
}

TovSound* TovSound::fadeIn(double Duration, double From, double To, tweens::TweenOptions::Callback onComplete) {
    if (!get_playing()) play();
    if (fadeTween) fadeTween->cancel();
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete);
    fadeTween = tweens::TovTween::num(From, To, Duration, &options, fadeFunction());
    return this;
}

void TovSound::volumeTween(double value) { set_volume(value); }

// The fade may outlive the sound: a sound owned by a shared pointer is held weakly and skipped once freed.
std::function<void(double)> TovSound::fadeFunction() {
    std::weak_ptr<TovBasic> self = weak_from_this();
    // Ownership is recorded when the fade begins, because a weak pointer that never had an owner
    // also reports itself as expired. Without the flag, the fade of a sound not held by a shared
    // pointer would do nothing.
    bool owned = !self.expired();
    return [self, owned, raw = this](double v) {
        if (!owned || !self.expired()) raw->volumeTween(v);
    };
}

// Mute, global and group volume are left out; updateTransform adds those.
double TovSound::getActualVolume() const { return _volume * _volumeAdjust; }

void TovSound::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

void TovSound::updateTransform() {
    // A destroyed sound has no transform until a loader resets it; there is nothing to recompute.
    if (!_transform) return;
    auto& front = TovG::sound;
    double mute = front && front->muted ? 0 : 1;
    double global = front ? front->get_volume() : 1;
    double groupVolume = group_ ? group_->get_volume() : 1;
    // Global 0.5, group 0.8, own volume 1 and proximity 0.75 give 0.3, and muting gives 0. A
    // missing front end or group counts as 1.
    _transform->volume = mute * global * groupVolume * _volume * _volumeAdjust;
    if (_channel) _channel->set_soundTransform(*_transform);
}

void TovSound::startSound(double StartTime) {
    if (!_sound) return;
    _paused = false;
    _time = StartTime;
    _channel = _sound->play(_time, 0, _transform.get());
    if (_channel) {
        // Pitch belongs to the channel, so each new one has to be given the stored value.
        _channel->set_pitch(_pitch);
        _channel->addEventListener(Event::SOUND_COMPLETE, listener(this, &TovSound::stopped));
        active = true;
    } else {
        // Without a channel the sound is marked as not existing, and play ignores it from then on
        // until it is loaded again.
        exists = false;
        active = false;
    }
}

void TovSound::stopped(Event&) {
    // The callback runs before the loop decision, so a change it makes to looped takes effect at
    // once.
    if (onComplete) {
        auto callback = onComplete;  // the callback may reload or destroy this sound
        callback();
    }
    if (looped) {
        // The finished channel must be dropped first, since play without a forced restart returns
        // early while one is set.
        cleanup(false, true);
        play(false, loopTime);
    } else {
        cleanup(autoDestroy, true);
    }
}

void TovSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        reset();
        return;
    }
    if (_channel) {
        _channel->removeEventListener(Event::SOUND_COMPLETE, listener(this, &TovSound::stopped));
        _channel->stop();
        _channel = nullptr;
    }
    active = false;
    if (resetPosition) {
        // Pausing skips this step, which keeps the stored time and the paused flag for resume.
        _time = 0;
        _paused = false;
    }
}

void TovSound::gotID3(Event&) {
    if (!_sound) return;
    name = _sound->get_id3().songName;
    artist = _sound->get_id3().artist;
    // The tags are read once; later events for the same sound are not needed.
    _sound->removeEventListener(kId3, listener(this, &TovSound::gotID3));
}

void TovSound::onFocus() {
    if (!_alreadyPaused) resume();
}

void TovSound::onFocusLost() {
    // Remembering an earlier pause keeps onFocus from resuming a sound that was already paused
    // when focus was lost.
    _alreadyPaused = _paused;
    pause();
}

std::shared_ptr<TovSoundGroup> TovSound::set_group(std::shared_ptr<TovSoundGroup> group) {
    if (group_ == group) return group;
    if (group_) {
        auto& list = group_->sounds;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    group_ = group;
    if (group_) group_->sounds.push_back(this);
    // The new group's volume takes effect immediately, even while the sound is playing.
    updateTransform();
    return group;
}

double TovSound::set_volume(double value) {
    // The stored volume is limited to 0 to 1, but the caller gets its own value back: 1.5 stores 1
    // and returns 1.5.
    _volume = value < 0 ? 0 : value > 1 ? 1 : value;
    updateTransform();
    return value;
}

double TovSound::set_pitch(double value) {
    if (_channel) _channel->set_pitch(value);
    _pitch = value;
    return value;
}

double TovSound::get_pan() const { return _transform ? _transform->pan : 0; }

double TovSound::set_pan(double value) {
    // The value reaches an open channel with the next updateTransform. Proximity panning
    // overwrites it on update.
    if (_transform) _transform->pan = value;
    return value;
}

double TovSound::set_time(double value) {
    if (_channel) {
        // A playing sound is restarted at the new time on a fresh channel. Otherwise only the
        // stored time changes, and a paused sound resumes from there.
        cleanup(false, true);
        startSound(value);
    }
    _time = value;
    return value;
}

std::string TovSound::toString() const {
    using util::LabelValuePair;
    return util::TovStringUtil::getDebugString({LabelValuePair::weak("playing", get_playing()),
                                                LabelValuePair::weak("time", _time),
                                                LabelValuePair::weak("volume", _volume)});
}

}  // namespace tovrina::system
