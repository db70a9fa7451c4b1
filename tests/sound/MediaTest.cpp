#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "OggSynth.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/media/Audio.h"
#include "platform/media/OggDecoder.h"
#include "platform/media/Sound.h"

using platform::backend::headless::HeadlessAudio;
using platform::media::AudioData;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundTransform;
namespace events = platform::events;

namespace {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override { audio_ = HeadlessAudio::install(); }
    void TearDown() override { platform::media::Audio::shutdown(); }

    // A constant level on both channels, exact through the mixer (no codec in between).
    static std::shared_ptr<Sound> level(float value, double ms, int rate = 44100, int channels = 2) {
        auto frames = static_cast<size_t>(std::llround(ms * rate / 1000));
        std::vector<int16_t> pcm(frames * static_cast<size_t>(channels),
                                 static_cast<int16_t>(std::lround(value * 32768)));
        return Sound::fromData(AudioData::fromPcm(std::move(pcm), rate, channels));
    }

    struct CompletionCounter {
        int count = 0;
        void listen(SoundChannel& c) {
            c.addEventListener(events::Event::SOUND_COMPLETE, [this](events::Event&) { ++count; });
        }
    };

    HeadlessAudio* audio_ = nullptr;
};

}  // namespace

TEST_F(MediaTest, PositionsAreExactAtEverySourceRate) {
    for (int rate : {22050, 32000, 44100}) {
        auto sound = level(0.1f, 500, rate, 1);
        EXPECT_DOUBLE_EQ(sound->get_length(), 500);
        auto channel = sound->play(100);
        ASSERT_TRUE(channel);
        EXPECT_DOUBLE_EQ(channel->get_position(), 100);
        audio_->advance(100);
        EXPECT_NEAR(channel->get_position(), 200, 1e-9) << rate;
        audio_->advance(1000.0 / 60 * 3);
        EXPECT_NEAR(channel->get_position(), 250, 1e-9) << rate;
        channel->stop();
    }
}

TEST_F(MediaTest, EndEventComesOnceAtTheEndAndNeverAfterStop) {
    auto sound = level(0.1f, 500);
    auto channel = sound->play(250);
    CompletionCounter done;
    done.listen(*channel);
    audio_->advance(249);
    EXPECT_EQ(done.count, 0);
    audio_->advance(2);
    EXPECT_EQ(done.count, 1);
    EXPECT_DOUBLE_EQ(channel->get_position(), 500);
    audio_->advance(500);
    EXPECT_EQ(done.count, 1);

    auto stopped = sound->play();
    CompletionCounter none;
    none.listen(*stopped);
    audio_->advance(100);
    stopped->stop();
    EXPECT_NEAR(stopped->get_position(), 100, 1e-9);
    audio_->advance(1000);
    EXPECT_EQ(none.count, 0);
    EXPECT_NEAR(stopped->get_position(), 100, 1e-9);

    // Loops repeat from the start time before the one end event.
    auto looped = sound->play(400, 2);
    CompletionCounter once;
    once.listen(*looped);
    audio_->advance(299);
    EXPECT_EQ(once.count, 0);
    audio_->advance(2);
    EXPECT_EQ(once.count, 1);
}

TEST_F(MediaTest, VolumePanAndManyChannelsAddUp) {
    audio_->setRecording(true);
    auto sound = level(0.01f, 1000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(sound->play());
    audio_->advance(10);
    EXPECT_FLOAT_EQ(audio_->recorded()[0], 40 * 328 / 32768.0f);  // 0.01 is 328 in 16 bits
    for (auto& c : channels) c->stop();

    audio_->clearRecording();
    auto loud = level(0.5f, 1000);
    SoundTransform half(0.5, -0.5);
    auto channel = loud->play(0, 0, &half);
    audio_->advance(10);
    EXPECT_NEAR(audio_->recorded()[0], 0.25, 1e-4);   // left: volume only
    EXPECT_NEAR(audio_->recorded()[1], 0.125, 1e-4);  // right: halved again by the pan
    EXPECT_NEAR(channel->get_leftPeak(), 0.25, 1e-4);
    EXPECT_NEAR(channel->get_rightPeak(), 0.125, 1e-4);

    channel->set_soundTransform(SoundTransform(1, 1));
    audio_->clearRecording();
    audio_->advance(10);
    EXPECT_NEAR(audio_->recorded()[0], 0.0, 1e-6);
    EXPECT_NEAR(audio_->recorded()[1], 0.5, 1e-4);

    // The sum is clipped, never wrapped.
    for (int i = 0; i < 3; ++i) loud->play();
    audio_->clearRecording();
    audio_->advance(10);
    EXPECT_FLOAT_EQ(audio_->recorded()[1], 1.0f);
}

TEST_F(MediaTest, AToneIsMixedAtItsLevelAndPitchFromEachRate) {
    for (int rate : {22050, 32000, 44100}) {
        auto sound = Sound::fromOgg(soundtest::encodeOgg(soundtest::tone(1000, 0.5, 0.5, rate, 1), rate, 1));
        ASSERT_TRUE(sound->data()) << rate;
        EXPECT_FALSE(sound->data()->streamed());
        EXPECT_DOUBLE_EQ(sound->get_length(), 500);
        audio_->clearRecording();
        audio_->setRecording(true);
        auto channel = sound->play(0, 0);
        audio_->advance(400);
        std::string path = "/tmp/brindle-tone-" + std::to_string(::getpid()) + ".wav";
        ASSERT_TRUE(audio_->writeWav(path));
        int wavRate = 0, wavChannels = 0;
        auto mixed = soundtest::readWav(path.c_str(), wavRate, wavChannels);
        ::unlink(path.c_str());
        EXPECT_EQ(wavRate, 44100);
        ASSERT_EQ(wavChannels, 2);
        EXPECT_EQ(mixed.size(), 44100u * 4 / 10 * 2);
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2).
        EXPECT_NEAR(soundtest::rms(mixed, 2, 0, 2000), 0.5 / std::sqrt(2.0), 0.01) << rate;
        EXPECT_NEAR(soundtest::rms(mixed, 2, 1, 2000), 0.5 / std::sqrt(2.0), 0.01) << rate;
        EXPECT_NEAR(soundtest::frequency(mixed, 2, 0, 44100), 1000, 10) << rate;
        channel->stop();
    }
}

TEST_F(MediaTest, MusicDecodesAsItPlaysAndStartsAtTheExactSample) {
    const int rate = 44100;
    auto bytes = soundtest::encodeOgg(soundtest::tone(440, 0.5, 20, rate, 2), rate, 2);
    auto music = Sound::fromOgg(bytes, true);
    ASSERT_TRUE(music->data());
    EXPECT_TRUE(music->data()->streamed());
    EXPECT_TRUE(music->data()->pcm().empty());
    EXPECT_DOUBLE_EQ(music->get_length(), 20000);
    // Long sounds stay compressed even when not taken as music.
    EXPECT_TRUE(Sound::fromOgg(bytes, false)->data()->streamed());

    // The reference: the whole file decoded at once.
    platform::media::OggDecoder reference(std::make_shared<const std::vector<uint8_t>>(bytes));
    std::vector<int16_t> all;
    while (reference.read(all, 65536) > 0) {
    }
    ASSERT_EQ(all.size(), 20u * rate * 2);

    audio_->setRecording(true);
    auto channel = music->play(15000);
    audio_->advance(100);
    const auto& mixed = audio_->recorded();
    ASSERT_EQ(mixed.size(), 4410u * 2);
    size_t first = 15u * rate * 2;
    for (size_t i = 0; i < mixed.size(); i += 97)
        ASSERT_FLOAT_EQ(mixed[i], static_cast<float>(all[first + i]) / 32768.0f) << i;
    EXPECT_NEAR(channel->get_position(), 15100, 1e-9);

    CompletionCounter done;
    done.listen(*channel);
    audio_->advance(4900);
    EXPECT_EQ(done.count, 1);
}

TEST_F(MediaTest, DataThatIsNotOggGivesASoundThatDoesNotPlay) {
    for (auto bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1, 2},
                       std::vector<uint8_t>(5000, 0x55)}) {
        auto sound = Sound::fromOgg(bytes);
        EXPECT_FALSE(sound->data());
        EXPECT_EQ(sound->get_length(), 0);
        EXPECT_EQ(sound->play(), nullptr);
    }
    // A file cut short plays what it has.
    auto bytes = soundtest::encodeOgg(soundtest::tone(440, 0.5, 1, 22050, 1), 22050, 1);
    bytes.resize(bytes.size() / 2);
    Sound cut;
    if (cut.loadCompressedDataFromByteArray(bytes, bytes.size())) {
        auto channel = cut.play();
        CompletionCounter done;
        done.listen(*channel);
        audio_->advance(2000);
        EXPECT_EQ(done.count, 1);
    }
}

// On the headless backend the mixer follows the virtual clock, and "soundComplete" precedes the frame event.
TEST_F(MediaTest, EndEventsComeBeforeTheFrameEvent) {
    auto* backend = platform::backend::headless::HeadlessBackend::install();
    platform::Lib::create([] {}, 480, 512, 60.0, 0, 156, "t");
    std::vector<std::string> order;
    auto sound = level(0.1f, 20);
    auto channel = sound->play();
    channel->addEventListener(events::Event::SOUND_COMPLETE, [&](events::Event&) { order.push_back("complete"); });
    platform::Lib::stage()->addEventListener(events::Event::ENTER_FRAME,
                                             [&](events::Event&) { order.push_back("frame"); });
    backend->step();
    EXPECT_NEAR(channel->get_position(), 1000.0 / 60, 1e-9);
    backend->step();
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "complete", "frame"}));
    platform::Lib::shutdown();
}

TEST_F(MediaTest, PitchChangesTheRateOfPlay) {
    auto sound = level(0.1f, 1000);
    auto fast = sound->play();
    fast->set_pitch(2);
    auto slow = sound->play();
    slow->set_pitch(0.5);
    audio_->advance(100);
    EXPECT_NEAR(fast->get_position(), 200, 1e-9);
    EXPECT_NEAR(slow->get_position(), 50, 1e-9);
    fast->stop();
    slow->stop();
}

// A jump of the virtual clock by days mixes only while something plays, in bounded blocks, and keeps
// positions exact across the block boundaries and after the jump.
TEST_F(MediaTest, LargeClockJumpsAreCheapAndKeepPositionsExact) {
    auto* backend = platform::backend::headless::HeadlessBackend::install();
    platform::Lib::create([] {}, 480, 512, 60.0, 0, 156, "t");
    auto longSound = level(0.1f, 2000, 32000, 1);
    auto finished = longSound->play(500);
    CompletionCounter done;
    done.listen(*finished);
    backend->step(1000);  // several mixing blocks in one frame
    EXPECT_NEAR(finished->get_position(), 1500, 1e-9);

    const double days = 3 * 24 * 3600 * 1000.0;
    backend->setTime(backend->now() + days);
    backend->step(0);
    EXPECT_EQ(done.count, 1);
    EXPECT_DOUBLE_EQ(finished->get_position(), 2000);

    // The device's frame count still matches the clock: a new sound starts from an exact position.
    auto next = longSound->play();
    backend->step(250);
    EXPECT_NEAR(next->get_position(), 250, 1e-9);
    audio_->setRecording(true);
    audio_->advance(10);
    EXPECT_EQ(audio_->recorded().size(), 2u * 441);
    EXPECT_EQ(audio_->mixedFrames(), static_cast<int64_t>(std::llround((days + 1000 + 250 + 10) * 44.1)));
    next->stop();
    platform::Lib::shutdown();
}

// A failed seek or read finishes a decoder: damaged data can leave the Vorbis decoder in a state where
// the next read crashes, so nothing is decoded after a failure, however it is asked.
TEST_F(MediaTest, ADecoderThatFailedStaysFinished) {
    auto bytes = soundtest::encodeOgg(soundtest::tone(440, 0.5, 1, 22050, 1), 22050, 1);
    platform::media::OggDecoder decoder(std::make_shared<const std::vector<uint8_t>>(bytes));
    ASSERT_TRUE(decoder.ok());
    EXPECT_FALSE(decoder.seek(decoder.totalFrames() + 22050));
    EXPECT_TRUE(decoder.failed());
    EXPECT_FALSE(decoder.seek(0));
    std::vector<int16_t> out;
    EXPECT_EQ(decoder.read(out, 100), 0u);
    EXPECT_TRUE(out.empty());
}

// A stream whose last page claims a tiny length plays that length, and looping it costs no decoding
// beyond the first pass, however many loops are asked.
TEST_F(MediaTest, AStreamClaimingATinyLengthLoopsWithoutDecodingAgain) {
    auto bytes = soundtest::encodeOgg(soundtest::tone(440, 0.5, 5, 44100, 2), 44100, 2);
    soundtest::claimLength(bytes, 100);
    auto music = Sound::fromOgg(bytes, true);
    ASSERT_TRUE(music->data());
    ASSERT_EQ(music->data()->frames(), 100);

    platform::media::OggDecoder reference(std::make_shared<const std::vector<uint8_t>>(bytes));
    std::vector<int16_t> first;
    reference.read(first, 100);
    ASSERT_EQ(first.size(), 200u);

    auto& mixer = platform::media::Audio::mixer();
    int64_t decodedBefore = mixer.decodedFrames();
    audio_->setRecording(true);
    auto channel = music->play(0, 1000000);
    audio_->advance(1000);
    EXPECT_EQ(mixer.decodedFrames() - decodedBefore, 100);
    const auto& mixed = audio_->recorded();
    ASSERT_EQ(mixed.size(), 44100u * 2);
    for (size_t i = 0; i < mixed.size(); i += 37)
        ASSERT_FLOAT_EQ(mixed[i], static_cast<float>(first[i % 200]) / 32768.0f) << i;
    channel->stop();
}

// A loop longer than what the mixer keeps decoded starts again from a new decoder, at its start time.
TEST_F(MediaTest, ALongStreamedLoopRestartsAtItsStartTime) {
    const int rate = 44100;
    auto bytes = soundtest::encodeOgg(soundtest::tone(440, 0.5, 8, rate, 1), rate, 1);
    platform::media::OggDecoder reference(std::make_shared<const std::vector<uint8_t>>(bytes));
    std::vector<int16_t> all;
    while (reference.read(all, 65536) > 0) {
    }
    ASSERT_EQ(all.size(), 8u * rate);

    auto music = Sound::fromOgg(bytes, true);
    auto channel = music->play(1000, 1);
    CompletionCounter done;
    done.listen(*channel);
    audio_->advance(6990);  // 10 ms before the loop's end
    audio_->setRecording(true);
    audio_->advance(20);  // the last 10 ms, then the first 10 ms again
    const auto& mixed = audio_->recorded();
    ASSERT_EQ(mixed.size(), 882u * 2);
    for (size_t f = 0; f < 882; f += 7) {
        size_t source = f < 441 ? 8u * rate - 441 + f : 1u * rate + f - 441;
        ASSERT_FLOAT_EQ(mixed[2 * f], static_cast<float>(all[source]) / 32768.0f) << f;
    }
    EXPECT_EQ(done.count, 0);
    audio_->advance(7000);
    EXPECT_EQ(done.count, 1);
}
