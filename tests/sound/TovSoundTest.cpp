#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/media/Audio.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "runtime/Trace.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/TovSoundGroup.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovSave.h"

using platform::backend::headless::HeadlessAudio;
using platform::media::AudioData;
using platform::media::Sound;
using tovrina::TovG;
using tovrina::system::TovSound;
using tovrina::system::TovSoundGroup;
using tovrina::system::frontEnds::SoundFrontEnd;

namespace {

// The catalogue as the sound code sees it: "blip" is a SOUND, "theme" is MUSIC.
class TestLibrary : public platform::assets::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type) override {
        using T = platform::assets::AssetType;
        // The catalogue answers both types for every sound id.
        return (id == "blip" || id == "theme") && (type == T::SOUND || type == T::MUSIC);
    }
    bool isLocal(const std::string& id, std::optional<platform::assets::AssetType> type) override { return true; }
    platform::assets::SoundPtr getSound(const std::string& id) override {
        ++decodes;
        return level(0.5f, id == "theme" ? 4000 : 200);
    }
    std::vector<std::string> list(std::optional<platform::assets::AssetType>) override { return {"blip"}; }

    static std::shared_ptr<Sound> level(float value, double ms) {
        auto frames = static_cast<size_t>(ms * 44.1);
        return Sound::fromData(
            AudioData::fromPcm(std::vector<int16_t>(frames * 2, static_cast<int16_t>(value * 32767)), 44100, 2));
    }
    int decodes = 0;
};

class TovSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_ = HeadlessAudio::install();
        library_ = std::make_shared<TestLibrary>();
        platform::assets::Assets::reset();
        platform::assets::Assets::registerLibrary("default", library_);
        TovG::keys = std::make_shared<tovrina::input::keyboard::TovKeyboard>();
        TovG::sound = std::make_shared<SoundFrontEnd>();
    }
    void TearDown() override {
        if (TovG::sound) TovG::sound->destroy(true);
        TovG::sound = nullptr;
        if (TovG::keys) TovG::keys->destroy();
        TovG::keys = nullptr;
        TovG::save = nullptr;
        platform::assets::Assets::reset();
        platform::media::Audio::shutdown();
    }

    // One engine step: the keys age (input comes first in a step), then the sound front end's update.
    void step(double ms = 1000.0 / 60) {
        TovG::keys->update();
        audio_->advance(ms);
        TovG::sound->update(ms / 1000);
    }
    // Keys pressed in one step and let go together before the next.
    void release(std::initializer_list<int32_t> codes) {
        for (int32_t code : codes) TovG::keys->updateKeyStates(code, true);
        TovG::keys->update();
        for (int32_t code : codes) TovG::keys->updateKeyStates(code, false);
    }
    void release(int32_t code) { release({code}); }

    static std::shared_ptr<TovSound> loaded(double ms = 1000) {
        auto s = std::make_shared<TovSound>();
        s->loadEmbedded(TestLibrary::level(0.5f, ms));
        return s;
    }

    HeadlessAudio* audio_ = nullptr;
    std::shared_ptr<TestLibrary> library_;
};

}  // namespace

TEST_F(TovSoundTest, VolumesMultiplyThroughGroupGlobalAndMute) {
    auto s = loaded();
    auto group = std::make_shared<TovSoundGroup>(0.5);
    s->set_group(group);
    s->set_volume(0.5);
    TovG::sound->set_volume(0.5);
    s->play();
    s->update(0);
    EXPECT_DOUBLE_EQ(s->_transform->volume, 0.125);
    // What is mixed is the source level times that volume.
    audio_->setRecording(true);
    audio_->advance(10);
    EXPECT_NEAR(audio_->recorded()[0], 0.5 * 0.125, 1e-4);
    s->update(0);
    EXPECT_NEAR(s->amplitudeLeft, 0.5, 1e-4);
    EXPECT_NEAR(s->amplitude, 0.5, 1e-4);

    TovG::sound->toggleMuted();
    s->update(0);
    EXPECT_EQ(s->_transform->volume, 0);
    EXPECT_EQ(s->amplitude, 0);
    EXPECT_EQ(s->amplitudeLeft, 0);
    EXPECT_EQ(s->amplitudeRight, 0);

    EXPECT_EQ(s->set_volume(2), 2);
    EXPECT_EQ(s->get_volume(), 1);
    s->set_volume(-1);
    EXPECT_EQ(s->get_volume(), 0);
    group->set_volume(2);
    EXPECT_EQ(group->get_volume(), 2);
}

TEST_F(TovSoundTest, PlayPauseResumeStopFollowTheVirtualClock) {
    auto empty = std::make_shared<TovSound>();
    EXPECT_FALSE(empty->exists);
    empty->play();
    EXPECT_FALSE(empty->get_playing());

    auto s = loaded();
    EXPECT_TRUE(s->exists);
    EXPECT_FALSE(s->active);
    s->play();
    EXPECT_TRUE(s->active);
    audio_->advance(300);
    s->update(0);
    EXPECT_NEAR(s->get_time(), 300, 1e-9);
    s->play();  // already playing: unchanged
    audio_->advance(100);
    s->update(0);
    EXPECT_NEAR(s->get_time(), 400, 1e-9);
    s->play(true);
    s->update(0);
    EXPECT_NEAR(s->get_time(), 0, 1e-9);

    audio_->advance(300);
    s->pause();
    EXPECT_FALSE(s->get_playing());
    EXPECT_NEAR(s->get_time(), 300, 1e-9);
    audio_->advance(200);
    s->play(false, 500);  // a paused sound continues where it was
    s->update(0);
    EXPECT_NEAR(s->get_time(), 300, 1e-9);
    s->set_time(700);  // a jump while playing
    audio_->advance(100);
    s->update(0);
    EXPECT_NEAR(s->get_time(), 800, 1e-9);

    s->pause();
    s->stop();
    s->resume();  // stop cleared the pause
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->get_time(), 0);
}

TEST_F(TovSoundTest, EndsLoopAndAutoDestroyAsTheSoundEnds) {
    int completions = 0;
    auto looped = std::make_shared<TovSound>();
    looped->loadEmbedded(TestLibrary::level(0.5f, 1500), true, false, [&] { ++completions; });
    looped->loopTime = 1000;
    looped->play();
    audio_->advance(1500);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(looped->get_playing());
    looped->update(0);
    EXPECT_NEAR(looped->get_time(), 1000, 1e-9);
    audio_->advance(500);
    EXPECT_EQ(completions, 2);
    looped->update(0);
    EXPECT_NEAR(looped->get_time(), 1000, 1e-9);

    auto plain = loaded(200);
    plain->play();
    audio_->advance(250);
    EXPECT_TRUE(plain->exists);
    EXPECT_FALSE(plain->active);
    EXPECT_EQ(plain->get_time(), 0);

    auto once = std::make_shared<TovSound>();
    once->loadEmbedded(TestLibrary::level(0.5f, 200), false, true);
    once->play();
    audio_->advance(250);
    EXPECT_FALSE(once->exists);
    EXPECT_FALSE(once->get_playing());
}

TEST_F(TovSoundTest, ProximityAttenuatesAndPans) {
    auto target = tovrina::TovObject::create(100, 0);
    struct Case {
        double soundX, factor, pan;
    } cases[] = {{50, 0.5, -0.5}, {150, 0.5, 0.5}, {250, 0, 1}, {100, 1, 0}};
    for (auto& c : cases) {
        auto s = loaded();
        s->proximity(c.soundX, 0, target, 100, true);
        s->play();
        s->update(0);
        EXPECT_DOUBLE_EQ(s->getActualVolume(), c.factor) << c.soundX;
        EXPECT_DOUBLE_EQ(s->get_pan(), c.pan) << c.soundX;
        s->stop();
    }
}

TEST_F(TovSoundTest, GroupsListEachSoundOnce) {
    auto a = std::make_shared<TovSoundGroup>();
    auto b = std::make_shared<TovSoundGroup>(0.5);
    auto s = loaded();
    EXPECT_TRUE(a->add(s.get()));
    EXPECT_FALSE(a->add(s.get()));
    EXPECT_EQ(a->sounds.size(), 1u);
    EXPECT_TRUE(b->add(s.get()));
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(b->sounds.size(), 1u);
    EXPECT_EQ(s->get_group(), b);
    EXPECT_DOUBLE_EQ(s->_transform->volume, 0.5);
    EXPECT_TRUE(b->remove(s.get()));
    EXPECT_FALSE(b->remove(s.get()));
    EXPECT_EQ(s->get_group(), nullptr);
    EXPECT_DOUBLE_EQ(s->_transform->volume, 1);
    // A freed sound leaves its group's list.
    b->add(s.get());
    s.reset();
    EXPECT_TRUE(b->sounds.empty());
}

TEST_F(TovSoundTest, FocusLossPausesOnlyWhatPlayed) {
    auto playing = loaded();
    auto paused = loaded();
    playing->play();
    paused->play();
    audio_->advance(200);
    paused->pause();
    playing->onFocusLost();
    paused->onFocusLost();
    audio_->advance(500);
    playing->onFocus();
    paused->onFocus();
    EXPECT_TRUE(playing->get_playing());
    playing->update(0);
    EXPECT_NEAR(playing->get_time(), 200, 1e-9);
    EXPECT_FALSE(paused->get_playing());
}

TEST_F(TovSoundTest, FadesSetTheVolumeAndAFadeInCancelsAFadeOut) {
    auto manager = std::make_shared<tovrina::tweens::TovTweenManager>();
    tovrina::tweens::TovTween::manager = manager.get();
    struct Unset {
        ~Unset() { tovrina::tweens::TovTween::manager = nullptr; }
    } unset;
    auto s = loaded(5000);
    s->set_volume(0.8);
    s->play();
    bool fadeOutDone = false;
    s->fadeOut(1, 0, [&](tovrina::tweens::TovTween*) { fadeOutDone = true; });
    manager->update(0.5);
    EXPECT_NEAR(s->get_volume(), 0.4, 1e-9);
    manager->update(0.5);
    EXPECT_NEAR(s->get_volume(), 0, 1e-9);
    EXPECT_TRUE(fadeOutDone);
    EXPECT_TRUE(s->get_playing());  // reaching 0 does not stop it

    fadeOutDone = false;
    s->set_volume(1);
    s->fadeOut(1, 0, [&](tovrina::tweens::TovTween*) { fadeOutDone = true; });
    auto fadeOut = s->fadeTween;
    manager->update(0.5);
    s->fadeIn(1, 0.2, 1);
    EXPECT_NE(s->fadeTween, fadeOut);
    EXPECT_FALSE(fadeOutDone);
    manager->update(1);
    EXPECT_NEAR(s->get_volume(), 1, 1e-9);

    // A fade that outlives its sound does nothing.
    s->fadeOut(1);
    auto orphan = s->fadeTween;
    s.reset();
    manager->update(0.5);
    EXPECT_TRUE(orphan);
}

TEST_F(TovSoundTest, KeysActOnReleaseOnceAndMuteWins) {
    auto& front = *TovG::sound;
    TovG::keys->updateKeyStates(48, true);
    step();
    EXPECT_FALSE(front.muted);  // held: nothing yet
    TovG::keys->updateKeyStates(48, false);
    step();
    EXPECT_TRUE(front.muted);
    step();
    EXPECT_TRUE(front.muted);  // acts once
    release(96);               // the keypad zero unmutes
    step();
    EXPECT_FALSE(front.muted);

    release({48, 189});
    step();
    EXPECT_TRUE(front.muted);
    EXPECT_EQ(front.get_volume(), 1);

    release(107);  // up at 1: stays 1, unmutes
    step();
    EXPECT_FALSE(front.muted);
    EXPECT_EQ(front.get_volume(), 1);

    for (int i = 0; i < 10; ++i) {
        release(i % 2 ? 109 : 189);
        step();
    }
    EXPECT_GT(front.get_volume(), 0);
    EXPECT_LT(front.get_volume(), 1e-9);
    release(189);
    step();
    EXPECT_EQ(front.get_volume(), 0);
    front.toggleMuted();
    release(189);  // down at 0: stays 0, unmutes
    step();
    EXPECT_FALSE(front.muted);
    EXPECT_EQ(front.get_volume(), 0);

    front.muteKeys.reset();
    release(48);
    step();
    EXPECT_FALSE(front.muted);
    release(187);
    step();
    EXPECT_NEAR(front.get_volume(), 0.1, 1e-12);

    std::vector<double> told;
    front.volumeHandler = [&](double v) { told.push_back(v); };
    front.toggleMuted();
    front.toggleMuted();
    front.changeVolume(0.2);
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], 0);
    EXPECT_NEAR(told[2], 0.3, 1e-12);
}

TEST_F(TovSoundTest, MusicSurvivesAStateSwitchAndEffectsDoNot) {
    auto& front = *TovG::sound;
    front.playMusic("theme");
    auto effect = front.play("blip", 1, true);
    auto kept = front.play("blip", 1, true);
    kept->persist = true;
    ASSERT_TRUE(front.music);
    EXPECT_EQ(front.music->get_group(), front.defaultMusicGroup);
    EXPECT_EQ(effect->get_group(), front.defaultSoundGroup);
    EXPECT_TRUE(front.music->looped);
    step(100);

    front.destroy();  // what the game loop does at a state switch
    ASSERT_TRUE(front.music);
    EXPECT_TRUE(front.music->get_playing());
    EXPECT_FALSE(effect->get_playing());
    EXPECT_FALSE(effect->exists);
    EXPECT_TRUE(kept->get_playing());
    step(100);
    EXPECT_NEAR(front.music->get_time(), 200, 1e-9);

    // New music replaces the old from 0; a null source restarts the current one, or resumes it.
    auto oldMusic = front.music;
    front.playMusic("theme");
    EXPECT_EQ(front.music, oldMusic);
    step(100);
    EXPECT_NEAR(front.music->get_time(), 100, 1e-9);
    front.playMusic(nullptr);
    step(50);
    EXPECT_NEAR(front.music->get_time(), 50, 1e-9);
    front.music->pause();
    front.playMusic(nullptr);
    step(50);
    EXPECT_NEAR(front.music->get_time(), 100, 1e-9);

    front.destroy(true);  // a game reset
    EXPECT_EQ(front.music, nullptr);
    EXPECT_FALSE(kept->get_playing());
}

TEST_F(TovSoundTest, EffectsAreRecycledAndDecodedOnce) {
    auto& front = *TovG::sound;
    auto first = front.play("blip");
    auto second = front.play("blip");
    EXPECT_NE(first, second);
    EXPECT_EQ(library_->decodes, 1);  // the registry's cache
    step(300);
    EXPECT_FALSE(first->exists);
    EXPECT_FALSE(second->exists);
    auto third = front.play("blip");
    EXPECT_TRUE(third == first || third == second);
    EXPECT_EQ(front.list->length, 2);

    auto loadedOnly = front.load(TestLibrary::level(0.5f, 500));
    EXPECT_TRUE(loadedOnly->exists);
    EXPECT_FALSE(loadedOnly->get_playing());
    loadedOnly->play();
    EXPECT_TRUE(loadedOnly->get_playing());
    EXPECT_EQ(front.load(), nullptr);

    auto group = std::make_shared<TovSoundGroup>();
    EXPECT_EQ(front.stream("http://example.invalid/a.ogg", 1, false, group)->get_group(), group);
    EXPECT_EQ(front.stream("http://example.invalid/b.ogg")->get_group(), front.defaultSoundGroup);

    // An id the catalogue does not know gives a silent sound, even on a destroyed recycled member.
    front.destroy(true);
    auto silent = front.play("missing", 0.5);
    ASSERT_TRUE(silent);
    EXPECT_FALSE(silent->get_playing());
    EXPECT_EQ(front.cache("missing"), nullptr);
}

TEST_F(TovSoundTest, SavedVolumeAndMuteAreTakenAtStartUp) {
    testsupport::TempDataFolder data;
    platform::Lib::setPackage("BrindleTest", "sound", "test.sound", "1.0");
    {
        tovrina::util::TovSave writer;
        ASSERT_TRUE(writer.bind("tovrina"));
        writer.data.setField("volume", 0.3);
        writer.data.setField("mute", true);
        ASSERT_TRUE(writer.flush());
    }
    TovG::save = std::make_shared<tovrina::util::TovSave>();
    ASSERT_TRUE(TovG::save->bind("tovrina"));
    TovG::sound = std::make_shared<SoundFrontEnd>();
    EXPECT_DOUBLE_EQ(TovG::sound->get_volume(), 0.3);
    EXPECT_TRUE(TovG::sound->muted);
    auto s = TovG::sound->play(TestLibrary::level(0.5f, 500));
    step();
    EXPECT_EQ(s->_transform->volume, 0);

    // Values that are no volume leave the default; a volume out of range is clamped.
    for (auto [volume, expected] : {std::pair{runtime::Value("loud"), 1.0}, std::pair{runtime::Value(7), 1.0},
                                    std::pair{runtime::Value(-2.5), 0.0}, std::pair{runtime::Value(NAN), 1.0}}) {
        TovG::save->data.setField("volume", volume);
        EXPECT_DOUBLE_EQ(SoundFrontEnd().get_volume(), expected);
    }
    TovG::save = std::make_shared<tovrina::util::TovSave>();  // unbound: the defaults
    SoundFrontEnd defaults;
    EXPECT_EQ(defaults.get_volume(), 1);
    EXPECT_FALSE(defaults.muted);
}
