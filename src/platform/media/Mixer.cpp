#include "platform/media/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/media/OggDecoder.h"

namespace platform::media {

namespace {
// Steps are kept as integers: a voice advances rate × pitch × kScale per output frame, and one source
// frame is deviceRate × kScale. At pitch 1 the ratio is exact.
constexpr int64_t kScale = 1024;
constexpr size_t kDecodeChunk = 4096;
// Loops of streamed sound up to this many frames (about 6 s at 44.1 kHz) stay decoded in the window.
constexpr int64_t kKeptLoopFrames = 1 << 18;
}  // namespace

Mixer::Mixer(int deviceRate) : deviceRate_(deviceRate > 0 ? deviceRate : 44100) {}

Mixer::~Mixer() = default;

void Mixer::setDeviceRate(int rate) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rate <= 0) return;
    // Keep every voice's position when the step's denominator changes.
    for (auto& v : voices_) v->remainder = v->remainder * rate / deviceRate_;
    deviceRate_ = rate;
}

int64_t Mixer::decodedFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decodedFrames_;
}

int Mixer::deviceRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceRate_;
}

Mixer::VoicePtr Mixer::start(std::shared_ptr<const AudioData> data, int64_t startFrame, int loops, float volume,
                             float pan) {
    auto voice = std::make_shared<Voice>();
    voice->data = std::move(data);
    voice->startFrame = std::max<int64_t>(0, startFrame);
    voice->frame = voice->startFrame;
    voice->windowStart = voice->startFrame;
    voice->loops = std::max(0, loops);
    voice->volume = volume;
    voice->pan = pan;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.push_back(voice);
    return voice;
}

void Mixer::stop(const VoicePtr& voice) {
    if (!voice) return;
    std::lock_guard<std::mutex> lock(mutex_);
    voice->stopped = true;
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::setTransform(const VoicePtr& voice, float volume, float pan) {
    if (!voice) return;
    std::lock_guard<std::mutex> lock(mutex_);
    voice->volume = volume;
    voice->pan = pan;
}

void Mixer::setPitch(const VoicePtr& voice, double pitch) {
    if (!voice) return;
    std::lock_guard<std::mutex> lock(mutex_);
    voice->pitch = pitch;
}

int64_t Mixer::positionFrames(const VoicePtr& voice) const {
    if (!voice) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    return std::min(voice->frame, voice->data->frames());
}

double Mixer::positionMs(const VoicePtr& voice) const {
    if (!voice) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    const AudioData& d = *voice->data;
    if (voice->frame >= d.frames()) return d.lengthMs();
    double frames = static_cast<double>(voice->frame) +
                    static_cast<double>(voice->remainder) / static_cast<double>(int64_t{deviceRate_} * kScale);
    return frames * 1000.0 / d.rate();
}

void Mixer::peaks(const VoicePtr& voice, float& left, float& right) const {
    left = right = 0;
    if (!voice) return;
    std::lock_guard<std::mutex> lock(mutex_);
    left = voice->leftPeak;
    right = voice->rightPeak;
}

std::vector<Mixer::VoicePtr> Mixer::takeEnded() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<VoicePtr> ended;
    ended.swap(ended_);
    return ended;
}

size_t Mixer::playingVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void Mixer::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) v->stopped = true;
    voices_.clear();
    ended_.clear();
}

// A loop starts again at its start frame. Streamed data restarts from the frames still in the window
// when they reach back that far (a loop short enough for the window to keep it whole costs no decoding);
// else from a new decoder, so a restart never depends on seeking a decoder that has read to its end.
void Mixer::restart(Voice& v) {
    v.frame = v.startFrame;
    v.remainder = 0;
    if (!v.data->streamed() || v.windowStart <= v.startFrame) return;
    v.decoder.reset();
    v.window.clear();
    v.windowStart = v.startFrame;
    v.decodeEnded = false;
}

// Makes sure the frame can be read: always for decoded data within its length; for streamed data by
// decoding ahead into the window, which drops the frames the voice has passed unless it keeps a short
// loop whole. Decoding stops at the length the stream claims, however much more data follows.
bool Mixer::ensureFrame(Voice& v, int64_t f) {
    const AudioData& d = *v.data;
    if (f >= d.frames()) return false;
    if (!d.streamed()) return f >= 0;
    if (!v.decoder) {
        v.decoder = std::make_unique<OggDecoder>(d.compressed());
        v.window.clear();
        v.windowStart = v.frame;
        // A new decoder stands at the first frame: only a later start needs a seek.
        v.decodeEnded =
            !v.decoder->ok() || v.decoder->channels() != d.channels() || (v.frame > 0 && !v.decoder->seek(v.frame));
    }
    const int64_t ch = d.channels();
    const bool keepLoop = v.loops > 0 && d.frames() - v.startFrame <= kKeptLoopFrames;
    while (f >= v.windowStart + static_cast<int64_t>(v.window.size()) / ch) {
        if (v.decodeEnded) return false;
        int64_t passed = v.frame - v.windowStart;
        if (passed >= static_cast<int64_t>(kDecodeChunk) && !keepLoop) {
            v.window.erase(v.window.begin(), v.window.begin() + passed * ch);
            v.windowStart += passed;
        }
        int64_t windowEnd = v.windowStart + static_cast<int64_t>(v.window.size()) / ch;
        auto want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kDecodeChunk), d.frames() - windowEnd));
        size_t got = v.decoder->read(v.window, want);
        decodedFrames_ += static_cast<int64_t>(got);
        if (got < want) v.decodeEnded = true;
    }
    return f >= v.windowStart;
}

void Mixer::mixVoice(Voice& v, float* out, size_t frames) {
    const AudioData& d = *v.data;
    const int ch = d.channels();
    const int64_t den = int64_t{deviceRate_} * kScale;
    // Rates far outside what is audible are held at the bounds so the step stays a sane integer.
    double pitch = std::isfinite(v.pitch) && v.pitch > 0 ? std::clamp(v.pitch, 1e-3, 1e3) : 1;
    int64_t inc = std::max<int64_t>(1, std::llround(d.rate() * pitch * kScale));
    float volume = std::isfinite(v.volume) ? std::max(0.0f, v.volume) : 0.0f;
    float pan = std::isfinite(v.pan) ? std::clamp(v.pan, -1.0f, 1.0f) : 0.0f;
    const float scale = 1.0f / 32768.0f;
    const float gainL = volume * (pan > 0 ? 1 - pan : 1) * scale;
    const float gainR = volume * (pan < 0 ? 1 + pan : 1) * scale;
    const bool streamed = d.streamed();
    const int16_t* pcm = d.pcm().data();
    float peakL = 0, peakR = 0;

    for (size_t i = 0; i < frames; ++i) {
        if (!ensureFrame(v, v.frame)) {
            bool restarted = false;
            // Damaged data that failed to decode ends the sound rather than being tried again.
            if (v.loops > 0 && !(v.decoder && v.decoder->failed())) {
                --v.loops;
                restart(v);
                restarted = ensureFrame(v, v.frame);
            }
            if (!restarted) {
                v.ended = true;
                break;
            }
        }
        bool hasNext = ensureFrame(v, v.frame + 1);
        const int16_t* a;
        if (streamed) a = v.window.data() + (v.frame - v.windowStart) * ch;
        else a = pcm + v.frame * ch;
        const int16_t* b = hasNext ? a + ch : a;
        float t = static_cast<float>(v.remainder) / static_cast<float>(den);
        float l0 = a[0], r0 = a[ch - 1], l1 = b[0], r1 = b[ch - 1];
        float l = (l0 + (l1 - l0) * t) * gainL;
        float r = (r0 + (r1 - r0) * t) * gainR;
        out[2 * i] += l;
        out[2 * i + 1] += r;
        peakL = std::max(peakL, std::fabs(l));
        peakR = std::max(peakR, std::fabs(r));
        v.remainder += inc;
        if (v.remainder >= den) {
            int64_t whole = v.remainder / den;
            v.frame += whole;
            v.remainder -= whole * den;
        }
    }
    // A voice that has played its last frame ends with this block, not the next one.
    if (!v.ended && v.loops == 0 && v.frame >= d.frames()) v.ended = true;
    v.leftPeak = peakL;
    v.rightPeak = peakR;
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v->stopped || v->ended) continue;
        mixVoice(*v, out, frames);
        if (v->ended) {
            v->frame = v->data->frames();
            v->remainder = 0;
            v->decoder.reset();  // the decoder's memory is not needed once the end is reached
            v->window.clear();
            ended_.push_back(v);
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const VoicePtr& v) { return v->stopped || v->ended; }),
        voices_.end());
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::media
