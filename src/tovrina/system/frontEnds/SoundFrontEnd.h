#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/TovSoundAsset.h"
#include "tovrina/system/TovSoundGroup.h"

namespace tovrina::system::frontEnds {

// The engine's sound service (TovG::sound): the music that survives state switches, recycled sounds
// for effects, a default group for each, the global volume and mute state every sound multiplies in,
// the volume and mute keys, and the starting volume and mute state from the engine save.
class SoundFrontEnd {
public:
    using KeyList = std::optional<std::vector<int32_t>>;
    using Callback = TovSound::Callback;

    std::shared_ptr<TovSound> music;
    bool muted = false;
    // Told the effective global volume (0 while muted) when the volume is set or mute toggles.
    std::function<void(double)> volumeHandler;
    KeyList volumeUpKeys;
    KeyList volumeDownKeys;
    KeyList muteKeys;
    bool soundTrayEnabled = true;
    std::shared_ptr<TovSoundGroup> defaultMusicGroup;
    std::shared_ptr<TovSoundGroup> defaultSoundGroup;
    std::shared_ptr<group::TovTypedGroup<TovSound>> list;

    SoundFrontEnd();

    void playMusic(const TovSoundAsset& Music, double Volume = 1, bool Looped = true,
                   std::shared_ptr<TovSoundGroup> Group = nullptr);
    std::shared_ptr<TovSound> load(const TovSoundAsset& EmbeddedSound = nullptr, double Volume = 1, bool Looped = false,
                                   std::shared_ptr<TovSoundGroup> Group = nullptr, bool AutoDestroy = false,
                                   bool AutoPlay = false, const std::optional<std::string>& URL = std::nullopt,
                                   Callback OnComplete = nullptr);
    std::shared_ptr<platform::media::Sound> cache(const std::string& embeddedSound);
    void cacheAll();
    std::shared_ptr<TovSound> play(const TovSoundAsset& EmbeddedSound, double Volume = 1, bool Looped = false,
                                   std::shared_ptr<TovSoundGroup> Group = nullptr, bool AutoDestroy = true,
                                   Callback OnComplete = nullptr);
    std::shared_ptr<TovSound> stream(const std::string& URL, double Volume = 1, bool Looped = false,
                                     std::shared_ptr<TovSoundGroup> Group = nullptr, bool AutoDestroy = true,
                                     Callback OnComplete = nullptr);
    void pause();
    void resume();
    void destroy(bool ForceDestroy = false);
    void toggleMuted();
    void changeVolume(double Amount);
    void showSoundTray();
    void update(double elapsed);
    void onFocusLost();
    void onFocus();
    void loadSavedPrefs();

    double get_volume() const { return volume_; }
    double set_volume(double value);

private:
    double volume_ = 1;
};

}  // namespace tovrina::system::frontEnds
