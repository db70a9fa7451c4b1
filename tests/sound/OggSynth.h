#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundtest {

// Interleaved float samples of a sine tone (amplitude 0..1) on every channel.
std::vector<float> tone(double frequency, double amplitude, double seconds, int rate, int channels);
// Encodes interleaved float samples as Ogg Vorbis (libvorbisenc, high quality).
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int rate, int channels);
// Rewrites the granule position of the stream's last page (its checksum kept valid), so that the
// stream claims to be `frames` long whatever it holds.
void claimLength(std::vector<uint8_t>& ogg, int64_t frames);
// The same samples as 16-bit PCM.
std::vector<int16_t> toPcm(const std::vector<float>& samples);

// Reads a 16-bit PCM WAV file back as interleaved floats; empty when it is not one.
std::vector<float> readWav(const char* path, int& rate, int& channels);
// Root mean square of one channel of interleaved samples, from frame `first` on.
double rms(const std::vector<float>& samples, int channels, int channel, size_t first = 0);
// Upward zero crossings per second of one channel.
double frequency(const std::vector<float>& samples, int channels, int channel, int rate);

}  // namespace soundtest
