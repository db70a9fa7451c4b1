// Starting a music track and mixing many channels, on the headless device (the same mixer the sound
// card's thread runs).
#include <benchmark/benchmark.h>

#include "OggSynth.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/media/Audio.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

using platform::media::Audio;
using platform::media::AudioData;
using platform::media::Sound;

namespace {
const std::vector<uint8_t>& sixtySecondTrack() {
    static const std::vector<uint8_t> bytes = [] {
        // A chord, so the encoder has real work and the file a realistic size.
        auto a = soundtest::tone(220, 0.3, 60, 44100, 2);
        auto b = soundtest::tone(277.18, 0.2, 60, 44100, 2);
        for (size_t i = 0; i < a.size(); ++i) a[i] += b[i];
        return soundtest::encodeOgg(a, 44100, 2);
    }();
    return bytes;
}

constexpr size_t kBlock = 1024;  // frames the sound card asks for at a time
}  // namespace

// From the compressed bytes to the first buffer of mixed sound: reading the stream's headers, starting a
// channel at 0 and decoding and mixing the first block.
static void BM_StartMusicTrack(benchmark::State& state) {
    platform::backend::headless::HeadlessAudio::install();
    const auto& bytes = sixtySecondTrack();
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        auto music = Sound::fromOgg(bytes, true);
        auto channel = music->play();
        Audio::mixer().mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        channel->stop();
    }
    state.counters["track_kB"] = static_cast<double>(bytes.size()) / 1024;
    Audio::shutdown();
}
BENCHMARK(BM_StartMusicTrack)->Unit(benchmark::kMicrosecond);

// Starting a channel at an offset into a track already loaded (a loop restart, a resumed pause).
static void BM_StartMusicAtOffset(benchmark::State& state) {
    platform::backend::headless::HeadlessAudio::install();
    auto music = Sound::fromOgg(sixtySecondTrack(), true);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        auto channel = music->play(45000);
        Audio::mixer().mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        channel->stop();
    }
    Audio::shutdown();
}
BENCHMARK(BM_StartMusicAtOffset)->Unit(benchmark::kMicrosecond);

// One second of output with 16 channels at the three source rates; range(0) of them streamed music.
static void BM_MixOneSecond16Channels(benchmark::State& state) {
    platform::backend::headless::HeadlessAudio::install();
    auto tone = soundtest::tone(440, 0.05, 2, 44100, 2);
    std::vector<std::shared_ptr<Sound>> sources;
    for (int rate : {22050, 32000, 44100}) {
        auto samples = soundtest::tone(440, 0.05, 2, rate, 1);
        sources.push_back(Sound::fromData(AudioData::fromPcm(soundtest::toPcm(samples), rate, 1)));
    }
    auto music = Sound::fromOgg(sixtySecondTrack(), true);
    std::vector<std::shared_ptr<platform::media::SoundChannel>> channels;
    for (int i = 0; i < 16; ++i) {
        bool streamed = i < state.range(0);
        channels.push_back(streamed ? music->play(i * 1000.0, 1000)
                                    : sources[static_cast<size_t>(i) % 3]->play(0, 1000000));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < 44100; done += kBlock) Audio::mixer().mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (auto& c : channels) c->stop();
    Audio::shutdown();
}
BENCHMARK(BM_MixOneSecond16Channels)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
