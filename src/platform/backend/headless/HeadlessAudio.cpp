#include "platform/backend/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/media/Audio.h"
#include "platform/media/Mixer.h"

namespace platform::backend::headless {

HeadlessAudio::HeadlessAudio(int rate) : rate_(rate > 0 && rate <= kMaxRate ? rate : 44100) {}

HeadlessAudio* HeadlessAudio::install(int rate) {
    auto device = std::make_unique<HeadlessAudio>(rate);
    HeadlessAudio* raw = device.get();
    media::Audio::setDevice(std::move(device));
    return raw;
}

double HeadlessAudio::backendClock() const {
    auto* backend = dynamic_cast<HeadlessBackend*>(Lib::backend());
    return backend ? backend->now() : -1;
}

const void* HeadlessAudio::currentBackend() const { return dynamic_cast<HeadlessBackend*>(Lib::backend()); }

void HeadlessAudio::start(media::Mixer& mixer) {
    mixer_ = &mixer;
    // Without a backend yet, the one installed later starts its clock at 0.
    followed_ = currentBackend();
    lastClock_ = std::max(0.0, backendClock());
}

void HeadlessAudio::beforeFrame() {
    double now = backendClock();
    if (now < 0) return;
    // A new backend (the next test, a restart) starts its clock at 0.
    if (currentBackend() != followed_) {
        followed_ = currentBackend();
        lastClock_ = 0;
    }
    if (now > lastClock_) mixTo(mixedMs_ + (now - lastClock_));
    lastClock_ = now;
}

void HeadlessAudio::advance(double ms) {
    if (ms > 0 && std::isfinite(ms)) mixTo(mixedMs_ + ms);
    media::Audio::dispatchEnded();
}

// Mixes whole frames up to the time; the fraction of a frame left over is mixed with the next call.
// The mix goes in bounded blocks, so a long jump of the clock needs no buffer of its size, and once no
// voice plays (and nothing is recorded) the rest of the span is silence that is skipped, not mixed.
// At most kMaxCatchUpSeconds are mixed in one call; the frame count still follows the clock.
void HeadlessAudio::mixTo(double ms) {
    if (!std::isfinite(ms)) return;
    mixedMs_ = ms;
    // The frame count stays far inside int64 whatever the clock reads (2^62 frames: millions of years).
    auto target = static_cast<int64_t>(std::clamp(std::floor(ms * rate_ / 1000.0 + 1e-9), -0x1p62, 0x1p62));
    if (target <= mixedFrames_ || !mixer_) return;
    const int64_t budgetEnd = mixedFrames_ + kMaxCatchUpSeconds * rate_;
    while (mixedFrames_ < target) {
        if ((!recording_ && mixer_->playingVoices() == 0) || mixedFrames_ >= budgetEnd) {
            mixedFrames_ = target;
            break;
        }
        auto frames = static_cast<size_t>(std::min({target - mixedFrames_, budgetEnd - mixedFrames_, kBlockFrames}));
        buffer_.resize(frames * 2);
        mixer_->mix(buffer_.data(), frames);
        mixedFrames_ += static_cast<int64_t>(frames);
        if (recording_) recorded_.insert(recorded_.end(), buffer_.begin(), buffer_.end());
    }
}

bool HeadlessAudio::writeWav(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    auto dataBytes = static_cast<uint32_t>(recorded_.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(static_cast<uint32_t>(rate_));
    u32(static_cast<uint32_t>(rate_) * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (float s : recorded_) {
        long v = std::lround(s * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace platform::backend::headless
