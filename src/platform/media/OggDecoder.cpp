/*
 * Feeds vorbisfile from a byte vector in memory and turns its output into interleaved 16-bit mono
 * or stereo frames. The constructor opens the stream and fixes the rate and channel count; read()
 * then appends frames from the current position and seek() moves that position. The I/O callbacks
 * share the vector and the byte position held in Impl, which vorbisfile hands back to them as an
 * untyped pointer. Reaching the end can be undone by a seek, a failure cannot.
 */
#include "platform/media/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform::media {

struct OggDecoder::Impl {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t pos = 0;
    OggVorbis_File file{};
    bool opened = false;
};

namespace {
size_t readBytes(void* dest, size_t size, size_t count, void* source) {
    auto* impl = static_cast<OggDecoder::Impl*>(source);
    size_t want = size * count;
    // The position never passes the end, since seekBytes refuses such targets, so this subtraction
    // cannot wrap. At the end it gives 0, which vorbisfile takes as the end of the data.
    size_t left = impl->bytes->size() - impl->pos;
    size_t n = std::min(want, left);
    if (n > 0) std::memcpy(dest, impl->bytes->data() + impl->pos, n);
    impl->pos += n;
    return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* impl = static_cast<OggDecoder::Impl*>(source);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(impl->pos)
                                        : static_cast<int64_t>(impl->bytes->size());
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(impl->bytes->size())) return -1;
    impl->pos = static_cast<size_t>(target);
    return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<OggDecoder::Impl*>(source)->pos); }
}  // namespace

OggDecoder::OggDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) : impl_(std::make_unique<Impl>()) {
    if (!bytes || bytes->empty()) return;
    impl_->bytes = std::move(bytes);
    ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    if (ov_open_callbacks(impl_.get(), &impl_->file, nullptr, 0, callbacks) != 0) return;
    // Set before the checks below, so that the destructor also frees the vorbisfile state of a
    // stream that is then refused. After a failed open it stays false, because vorbisfile has
    // already cleaned up.
    impl_->opened = true;
    vorbis_info* info = ov_info(&impl_->file, -1);
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > 384000) return;
    rate_ = static_cast<int>(info->rate);
    sourceChannels_ = info->channels;
    channels_ = std::min(info->channels, 2);
    ogg_int64_t total = ov_pcm_total(&impl_->file, -1);
    total_ = total >= 0 ? total : -1;
    open_ = true;
}

OggDecoder::~OggDecoder() {
    if (impl_->opened) ov_clear(&impl_->file);
}

bool OggDecoder::seek(int64_t frame) {
    if (!open_ || failed_) return false;
    ended_ = false;
    if (ov_pcm_seek(&impl_->file, frame) == 0) return true;
    failed_ = true;
    return false;
}

size_t OggDecoder::read(std::vector<int16_t>& out, size_t maxFrames) {
    if (!open_ || ended_ || failed_) return 0;
    size_t done = 0;
    char buffer[8192];
    while (done < maxFrames) {
        size_t frameBytes = static_cast<size_t>(sourceChannels_) * 2;
        // Whole source frames only: six channels take 12 bytes a frame, so one call asks for at
        // most 682 frames, or 8184 of the 8192 bytes.
        size_t want = std::min(sizeof buffer / frameBytes, maxFrames - done) * frameBytes;
        if (want == 0) break;
        int link = 0;
        long got = ov_read(&impl_->file, buffer, static_cast<int>(want), 0, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (got <= 0) {
            ended_ = true;
            failed_ = got < 0;
            break;
        }
        // One ov_read call returns samples of a single link, so this check covers the whole
        // buffer, and nothing of a differing link reaches `out`.
        vorbis_info* info = ov_info(&impl_->file, link);
        if (!info || info->channels != sourceChannels_ || info->rate != rate_) {
            ended_ = true;
            break;
        }
        size_t frames = static_cast<size_t>(got) / frameBytes;
        const int16_t* samples = reinterpret_cast<const int16_t*>(buffer);
        for (size_t f = 0; f < frames; ++f) {
            const int16_t* frame = samples + f * static_cast<size_t>(sourceChannels_);
            out.push_back(frame[0]);
            if (channels_ == 2) out.push_back(frame[1]);
        }
        done += frames;
    }
    return done;
}

}  // namespace platform::media
