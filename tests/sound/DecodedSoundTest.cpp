// Embedded sounds decoded ahead by the worker play exactly what a sound decoded on first use plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OggSynth.h"
#include "platform/assets/DecodedResources.h"
#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/Resources.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/media/Audio.h"
#include "platform/media/Sound.h"
#include "runtime/Error.h"

using platform::assets::DecodedResources;
using platform::assets::EmbeddedResource;
using platform::backend::headless::HeadlessAudio;

namespace {

// Each test gets a newly installed headless device and an emptied store of decoded sounds. The
// store and its switch are reached through static calls, so what one test leaves there would be
// met by the next.
class DecodedSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_ = HeadlessAudio::install();
        DecodedResources::reset();
    }
    void TearDown() override {
        DecodedResources::reset();
        // A test that throws while decoding ahead is switched off never reaches its own line that
        // turns it on again, so it is restored here.
        DecodedResources::setEnabled(true);
        platform::media::Audio::shutdown();
    }

    // The mixed output of the first `ms` milliseconds of the sound, played alone.
    std::vector<float> played(const std::shared_ptr<platform::media::Sound>& sound, double ms) {
        audio_->clearRecording();
        audio_->setRecording(true);
        auto channel = sound->play();
        audio_->advance(ms);
        audio_->setRecording(false);
        // A sound longer than `ms` is still playing at this point and would be mixed into the next
        // recording.
        if (channel) channel->stop();
        return audio_->recorded();
    }

    // Gives the resource name for an asset id, or an empty string when no entry matches, which
    // callers must check.
    static std::string resourceOf(const std::string& id) {
        for (const auto& [assetId, name] : platform::assets::Resources::assetIds())
            if (assetId == id) return name;
        return "";
    }

    HeadlessAudio* audio_ = nullptr;
};

}  // namespace

TEST_F(DecodedSoundTest, ASoundDecodedAheadPlaysTheSameSamplesAsOneDecodedOnFirstUse) {
    // The longest effect, a short one, and a music that streams as it plays.
    for (const char* id : {"assets/sounds/morvathdeath.ogg", "assets/sounds/blip.ogg", "assets/music/boss.ogg"}) {
        std::string name = resourceOf(id);
        ASSERT_FALSE(name.empty()) << id;

        DecodedResources::reset();
        DecodedResources::decodeAhead({{name, DecodedResources::Kind::Sound}});
        DecodedResources::waitForWorker();
        // Proves that the worker kept something. Without this, both halves of the test could take
        // the same path and agree for no reason.
        ASSERT_GT(DecodedResources::keptBytes(), 0u) << id;
        auto ahead = EmbeddedResource::sound(name);
        // The cap keeps long music quick to test. The same `ms` serves both recordings, so their
        // sizes can match.
        double ms = std::min(ahead->get_length(), 1500.0);
        auto aheadPlayed = played(ahead, ms);

        // Emptying the store and switching it off forces the second sound to be decoded on
        // request. `ahead` is still used after this, so it must outlive the reset.
        DecodedResources::reset();
        DecodedResources::setEnabled(false);
        auto onFirstUse = EmbeddedResource::sound(name);
        auto onFirstUsePlayed = played(onFirstUse, ms);
        DecodedResources::setEnabled(true);

        EXPECT_EQ(ahead->get_length(), onFirstUse->get_length()) << id;
        // Two silent recordings would also be equal, so the left channel must carry a signal.
        EXPECT_GT(soundtest::rms(aheadPlayed, 2, 0), 0.001) << id;
        EXPECT_EQ(aheadPlayed, onFirstUsePlayed) << id;
    }
}

// Sounds of one resource share its read-only samples; each request is a sound object of its own.
TEST_F(DecodedSoundTest, SoundsOfOneResourceShareTheirSamples) {
    std::string name = resourceOf("assets/sounds/blip.ogg");
    auto first = EmbeddedResource::sound(name);
    auto second = EmbeddedResource::sound(name);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->data(), second->data());
    EXPECT_FALSE(first->data()->streamed());
}

TEST_F(DecodedSoundTest, AResourceThatIsNoSoundFailsWithItsLength) {
    std::string font = "EMB_font___ASSET__assets_font_ttf";
    auto bytes = platform::assets::Resources::view(font);
    // The font has to exist, so that the error below comes from its content and not from a failed
    // lookup.
    ASSERT_TRUE(bytes);
    for (int attempt = 0; attempt < 2; ++attempt) {  // decoded once, then known to fail
        try {
            EmbeddedResource::sound(font);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Could not load buffer with length: " + std::to_string(bytes->size()));
        }
    }
    EXPECT_THROW(EmbeddedResource::sound("no such resource"), runtime::Error);
}
