/*
 * Plays one music track and a pool of recycled sounds, and keeps the global volume and mute state
 * that the volume and mute keys change. The music is held outside the pool, so pausing, resuming,
 * focus changes, updates and destruction handle it first and then go through the list. Volume
 * changes from keys, changeVolume and saved preferences all pass through set_volume, which clamps
 * the value and reports it to volumeHandler. Muting leaves the stored volume alone, so unmuting
 * can bring it back.
 */
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

#include <cmath>

#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/media/Sound.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/util/TovSave.h"

namespace tovrina::system::frontEnds {

namespace {
// The pointer refers to the vector inside the optional, so it holds only until that key list is
// reassigned or reset; an empty optional gives null.
const std::vector<int32_t>* keysOf(const SoundFrontEnd::KeyList& keys) { return keys ? &*keys : nullptr; }

// The truth of a stored value: booleans as they are, numbers when not 0, strings when not empty.
bool truthOf(const runtime::Value& v) {
    switch (v.kind()) {
        case runtime::Value::Kind::Null: return false;
        case runtime::Value::Kind::Bool: return v.asBool();
        case runtime::Value::Kind::Int:
        // NaN is unequal to 0, so it needs its own test to count as false.
        case runtime::Value::Kind::Float: return v.asNumber() != 0 && !std::isnan(v.asNumber());
        case runtime::Value::Kind::String: return !v.asString().empty();
        default: return true;
    }
}
}  // namespace

SoundFrontEnd::SoundFrontEnd() {
    volume_ = 1;
    list = std::make_shared<group::TovTypedGroup<TovSound>>();
    defaultSoundGroup = std::make_shared<TovSoundGroup>();
    defaultMusicGroup = std::make_shared<TovSoundGroup>();
    soundTrayEnabled = true;
    muteKeys = std::vector<int32_t>{48, 96};          // ZERO, NUMPADZERO
    volumeDownKeys = std::vector<int32_t>{189, 109};  // MINUS, NUMPADMINUS
    volumeUpKeys = std::vector<int32_t>{187, 107};    // PLUS, NUMPADPLUS
    muted = false;
    // Runs last so that saved values replace the defaults set above. volumeHandler is still empty
    // here, so set_volume only stores the volume.
    loadSavedPrefs();
}

void SoundFrontEnd::playMusic(const TovSoundAsset& Music, double Volume, bool Looped,
                              std::shared_ptr<TovSoundGroup> Group) {
    // One TovSound is reused for successive tracks; a track that is still active is stopped before
    // the new one is loaded into it.
    if (!music) music = std::make_shared<TovSound>();
    else if (music->active) music->stop();
    music->loadEmbedded(Music, Looped);
    music->set_volume(Volume);
    // Lets the music outlive destroy() unless that is called with ForceDestroy.
    music->persist = true;
    music->set_group(Group ? std::move(Group) : defaultMusicGroup);
    music->play();
}

std::shared_ptr<TovSound> SoundFrontEnd::load(const TovSoundAsset& EmbeddedSound, double Volume, bool Looped,
                                              std::shared_ptr<TovSoundGroup> Group, bool AutoDestroy, bool AutoPlay,
                                              const std::optional<std::string>& URL, Callback OnComplete) {
    // With neither an asset nor a URL this returns before a sound is taken from the list. With
    // both, the asset wins and the URL is ignored.
    if (EmbeddedSound.isNull() && !URL) return nullptr;
    auto sound = list->recycle<TovSound>();
    if (!EmbeddedSound.isNull()) sound->loadEmbedded(EmbeddedSound, Looped, AutoDestroy, std::move(OnComplete));
    else sound->loadStream(*URL, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    if (AutoPlay) sound->play();
    sound->set_group(Group ? std::move(Group) : defaultSoundGroup);
    return sound;
}

std::shared_ptr<platform::media::Sound> SoundFrontEnd::cache(const std::string& embeddedSound) {
    using platform::assets::Assets;
    using platform::assets::AssetType;
    if (Assets::exists(embeddedSound, AssetType::SOUND) || Assets::exists(embeddedSound, AssetType::MUSIC))
        return Assets::getSound(embeddedSound, true);
    return nullptr;
}

void SoundFrontEnd::cacheAll() {
    using platform::assets::Assets;
    using platform::assets::AssetType;
    for (const auto& id : Assets::list(AssetType::SOUND)) cache(id);
}

std::shared_ptr<TovSound> SoundFrontEnd::play(const TovSoundAsset& EmbeddedSound, double Volume, bool Looped,
                                              std::shared_ptr<TovSoundGroup> Group, bool AutoDestroy,
                                              Callback OnComplete) {
    TovSoundAsset source = EmbeddedSound;
    // An asset given by id is resolved through cache, which gives null for an id that exists as
    // neither SOUND nor MUSIC; source then wraps a null sound, and the recycled TovSound is still
    // returned.
    if (auto id = EmbeddedSound.assetId()) source = TovSoundAsset(cache(*id));
    auto sound = list->recycle<TovSound>();
    sound->loadEmbedded(source, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    sound->set_group(Group ? std::move(Group) : defaultSoundGroup);
    sound->play();
    return sound;
}

std::shared_ptr<TovSound> SoundFrontEnd::stream(const std::string& URL, double Volume, bool Looped,
                                                std::shared_ptr<TovSoundGroup> Group, bool AutoDestroy,
                                                Callback OnComplete) {
    // The null asset makes load take its URL branch, and the true is AutoPlay, so load also calls
    // play.
    return load(nullptr, Volume, Looped, std::move(Group), AutoDestroy, true, URL, std::move(OnComplete));
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    list->forEachOfType<TovSound>([](const std::shared_ptr<TovSound>& s) {
        if (s->exists && s->active) s->pause();
    });
}

void SoundFrontEnd::resume() {
    // Unlike pause, this does not test active: existing is enough for a sound to be resumed.
    if (music && music->exists) music->resume();
    list->forEachOfType<TovSound>([](const std::shared_ptr<TovSound>& s) {
        if (s->exists) s->resume();
    });
}

void SoundFrontEnd::destroy(bool ForceDestroy) {
    if (music && (ForceDestroy || !music->persist)) {
        music->destroy();
        // Clearing the pointer makes the next playMusic create a new TovSound instead of reusing
        // the destroyed one.
        music = nullptr;
    }
    list->forEachOfType<TovSound>([ForceDestroy](const std::shared_ptr<TovSound>& s) {
        if (ForceDestroy || !s->persist) s->destroy();
    });
}

void SoundFrontEnd::toggleMuted() {
    muted = !muted;
    // volume_ is untouched, so at 0.7 the handler gets 0 on muting and 0.7 on unmuting.
    if (volumeHandler) volumeHandler(muted ? 0 : volume_);
}

void SoundFrontEnd::changeVolume(double Amount) {
    // Cleared first, or set_volume would report 0 instead of the new volume.
    muted = false;
    set_volume(volume_ + Amount);
}

void SoundFrontEnd::showSoundTray() {}

void SoundFrontEnd::update(double elapsed) {
    if (music && music->active) music->update(elapsed);
    if (list && list->active) list->update(elapsed);
    auto& keys = TovG::keys;
    if (!keys) return;
    constexpr int32_t released = input::TovInputStatus::JUST_RELEASED;
    // At most one action runs per frame. Mute is tested first, then up, then down, so releasing a
    // mute key together with a volume key only toggles mute.
    if (keys->checkKeyArrayState(keysOf(muteKeys), released)) {
        toggleMuted();
    } else if (keys->checkKeyArrayState(keysOf(volumeUpKeys), released)) {
        muted = false;
        // A step up from 0.95 asks for 1.05, which set_volume clamps to 1.
        set_volume(volume_ + 0.1);
    } else if (keys->checkKeyArrayState(keysOf(volumeDownKeys), released)) {
        muted = false;
        set_volume(volume_ - 0.1);
    }
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    list->forEachOfType<TovSound>([](const std::shared_ptr<TovSound>& s) { s->onFocusLost(); });
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    list->forEachOfType<TovSound>([](const std::shared_ptr<TovSound>& s) { s->onFocus(); });
}

void SoundFrontEnd::loadSavedPrefs() {
    // Without a bound engine save there are no preferences: the defaults stay.
    auto& save = TovG::save;
    if (!save || !save->data.isRecord()) return;
    // The save file is outside input: a volume that is no number is ignored like a missing one.
    const runtime::Value& volume = save->data.field("volume");
    // The NaN test matters because both comparisons in set_volume are false for NaN and would let
    // it through.
    if (volume.isNumber() && !std::isnan(volume.asNumber())) set_volume(volume.asNumber());
    const runtime::Value& mute = save->data.field("mute");
    // By truthOf, a stored 0 or empty string unmutes, while the text "false" mutes because it is
    // not empty. A null field leaves muted as it was.
    if (!mute.isNull()) muted = truthOf(mute);
}

double SoundFrontEnd::set_volume(double value) {
    double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
    // The handler runs before volume_ is assigned, so get_volume called inside it still gives the
    // previous volume; the handler has to use its argument.
    if (volumeHandler) volumeHandler(muted ? 0 : clamped);
    volume_ = clamped;
    return clamped;
}

}  // namespace tovrina::system::frontEnds
