// The sound front end inside a running game object on the headless backend.
#include "engine/EngineFixture.h"
#include "platform/media/Audio.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundTransform.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/util/TovSave.h"

using platform::media::AudioData;
using platform::media::Sound;
using tovrina::TovG;

namespace {

// A constant stereo level at 44100 Hz, which is 44.1 frames per millisecond: 10 ms gives 441
// frames, or 882 samples. A part of a frame is dropped.
std::shared_ptr<Sound> level(double ms) {
    auto frames = static_cast<size_t>(ms * 44.1);
    return Sound::fromData(AudioData::fromPcm(std::vector<int16_t>(frames * 2, 8000), 44100, 2));
}

class GameSoundTest : public enginetest::EngineTest {
protected:
    // The engine fixture is taken down first, while the audio system it played through is still
    // there.
    void TearDown() override {
        enginetest::EngineTest::TearDown();
        platform::media::Audio::shutdown();
    }
};

}  // namespace

TEST_F(GameSoundTest, MusicPlaysAcrossAStateSwitchAndEffectsStop) {
    boot();
    TovG::sound->playMusic(level(10000));
    auto effect = TovG::sound->play(level(5000));
    hb->steps(6);
    // Kept in a local because the front end's own pointer is null after the reset, yet the music's
    // state is still checked then.
    auto music = TovG::sound->music;
    ASSERT_TRUE(music && music->get_playing());
    double before = music->get_time();
    EXPECT_GT(before, 0);

    TovG::switchState(std::make_shared<enginetest::NotingState>("next"));
    // The switch is checked only after some frames have run, and those frames also let the music's
    // time move past `before`.
    hb->steps(6);
    EXPECT_EQ(TovG::sound->music, music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_GT(music->get_time(), before);
    EXPECT_FALSE(effect->get_playing());
    EXPECT_FALSE(effect->exists);

    TovG::resetGame();  // a game reset stops the music too
    hb->steps(2);
    EXPECT_FALSE(music->get_playing());
    EXPECT_EQ(TovG::sound->music, nullptr);
}

TEST_F(GameSoundTest, TheSavedVolumeAndMuteAreHonouredAtStartUp) {
    {
        // The settings must be flushed before boot(), since the test expects them to be in force
        // from the start.
        tovrina::util::TovSave engineSave;
        ASSERT_TRUE(engineSave.bind("tovrina"));
        engineSave.data.setField("volume", 0.3);
        engineSave.data.setField("mute", true);
        ASSERT_TRUE(engineSave.flush());
    }
    boot();
    EXPECT_DOUBLE_EQ(TovG::sound->get_volume(), 0.3);
    EXPECT_TRUE(TovG::sound->muted);
    auto effect = TovG::sound->play(level(5000));
    hb->steps(2);
    // Mute does not keep a sound from starting: it runs at volume 0, both in its own transform and
    // on the channel.
    EXPECT_TRUE(effect->get_playing());
    EXPECT_EQ(effect->_transform->volume, 0);
    EXPECT_EQ(effect->_channel->get_soundTransform().volume, 0);

    TovG::sound->toggleMuted();
    hb->steps(2);
    // The saved 0.3 comes back, so muting silenced the output without overwriting the volume.
    EXPECT_DOUBLE_EQ(effect->_transform->volume, 0.3);
}
