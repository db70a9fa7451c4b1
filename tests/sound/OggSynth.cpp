/*
 * Makes test signals, encodes them as Ogg Vorbis in memory and measures what comes out of
 * playback. A test usually goes from a sine to encoded bytes, may falsify the stream's length,
 * plays it, then reads the mixed result and checks its level and pitch. Samples are interleaved
 * floats that carry no channel count or rate, so the caller must pass matching values at each
 * step. The functions share no state.
 */
#include "OggSynth.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

namespace soundtest {

std::vector<float> tone(double frequency, double amplitude, double seconds, int rate, int channels) {
    auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        auto v =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(f) / rate));
        for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
    }
    return out;
}

// Samples must lie within -1 to 1, as nothing is clamped; 1.0 becomes 32767 and -1.0 becomes
// -32767.
std::vector<int16_t> toPcm(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<int16_t>(std::lround(samples[i] * 32767.0f));
    return out;
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int rate, int channels) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.6f) != 0) std::abort();
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 12345);
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Flushing forces the headers out even if they do not fill a page, so the audio begins on a
    // page of its own, as Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(page);

    size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool eos = false;
    // Runs until the page marked as the end is written, not merely until the input is used up. For
    // 22050 frames the blocks are five of 4096, one of 1570, then an empty one.
    while (!eos) {
        size_t n = std::min<size_t>(4096, frames - done);
        if (n == 0) {
            // Writing zero frames tells the encoder that the input has ended; without it no end
            // page would ever come.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = samples[(done + f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // A page comes out only once enough packets have gathered or the stream ends, so
                // many packets yield none.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    // The block and encoder state refer to `vi`, so the info is cleared last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Overwrites the position in the last page, from which readers take the stream's length. The audio
// itself stays as it was.
void claimLength(std::vector<uint8_t>& ogg, int64_t frames) {
    size_t last = std::string::npos;
    // The fixed part of a page header is 27 bytes, so a match always has room for the fields used
    // below.
    for (size_t at = 0; at + 27 <= ogg.size(); ++at)
        if (std::memcmp(ogg.data() + at, "OggS", 4) == 0) last = at;
    if (last == std::string::npos) std::abort();
    uint8_t* page = ogg.data() + last;
    // The position is eight bytes, lowest first: 100 is stored as 0x64 followed by seven zeros.
    for (int i = 0; i < 8; ++i) page[6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(frames) >> (8 * i));
    ogg_page view;
    view.header = page;
    // Byte 26 counts the segments, and the header holds one size byte for each.
    view.header_len = 27 + page[26];
    view.body = page + view.header_len;
    view.body_len = static_cast<long>(ogg.size() - last) - view.header_len;
    // The checksum covers the header too, so a reader would reject the changed page without a new
    // one.
    ogg_page_checksum_set(&view);
}

std::vector<float> readWav(const char* path, int& rate, int& channels) {
    std::vector<float> out;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return out;
    unsigned char header[44];
    // Only a plain 44-byte header with 16-bit PCM is accepted; otherwise the result is empty and
    // `rate` and `channels` stay untouched.
    if (std::fread(header, 1, 44, f) != 44 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0 || header[20] != 1 || header[34] != 16) {
        std::fclose(f);
        return out;
    }
    channels = header[22];
    rate = header[24] | header[25] << 8 | header[26] << 16 | header[27] << 24;
    uint32_t bytes = header[40] | header[41] << 8 | header[42] << 16 | static_cast<uint32_t>(header[43]) << 24;
    std::vector<int16_t> pcm(bytes / 2);
    // Keeps only the samples really read if the file is shorter than its header says.
    pcm.resize(std::fread(pcm.data(), 2, pcm.size(), f));
    std::fclose(f);
    for (int16_t s : pcm) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// `first` counts frames, not samples: 2000 with two channels starts channel 1 at index 4001. With
// nothing left to measure the result is 0.
double rms(const std::vector<float>& samples, int channels, int channel, size_t first) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = first * static_cast<size_t>(channels) + static_cast<size_t>(channel); i < samples.size();
         i += static_cast<size_t>(channels), ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

// Counts rises from below zero, one per cycle of a sine. Over 17640 frames at 44100 Hz, one
// crossing more or less shifts the result by 2.5 Hz.
double frequency(const std::vector<float>& samples, int channels, int channel, int rate) {
    size_t frames = samples.size() / static_cast<size_t>(channels);
    int crossings = 0;
    for (size_t f = 1; f < frames; ++f) {
        float a = samples[(f - 1) * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
        float b = samples[f * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
        if (a < 0 && b >= 0) ++crossings;
    }
    return frames ? crossings * static_cast<double>(rate) / static_cast<double>(frames) : 0;
}

}  // namespace soundtest
