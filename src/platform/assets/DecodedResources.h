#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/media/AudioData.h"

namespace platform::assets {

// The program's embedded pictures and sounds, decoded once and kept: embedded resources never change,
// so what was decoded stays right. A worker thread decodes ahead what it is asked to (while the title
// shows), so that no frame of play waits for a decoder; a request that comes first decodes its item
// itself, or waits for that one item when another thread is on it.
// Each image request gets a fresh bitmap of its own (callers draw into what they get); sound requests
// share the read-only samples. What is kept is bounded (pictures are kept as runs of equal pixels); an
// item beyond the bound is decoded at each request.
// A decode that throws (out of memory, a decoder's error) gives what an undecodable resource gives, to
// its request and to those waiting for it, and is not kept: a later request tries again. No request
// waits past a reset: one waiting for another thread's decode then decodes the item itself.
class DecodedResources {
public:
    enum class Kind { Image, Sound };

    // Bytes kept at most, pictures and sounds together.
    static constexpr size_t kDefaultLimit = 8 << 20;

    // A fresh image of the PNG resource; null when it is missing or cannot be decoded.
    static std::shared_ptr<display::BitmapData> image(const std::string& resourceName);
    // The samples of the Ogg Vorbis resource (short sounds decoded whole, long ones left to stream as
    // they play); null when it is missing or unreadable.
    static std::shared_ptr<const media::AudioData> sound(const std::string& resourceName);

    // Queues resources for the worker, in order, and returns at once; those kept or queued already are
    // skipped.
    static void decodeAhead(const std::vector<std::pair<std::string, Kind>>& resources);
    // Returns once the worker has nothing left to decode.
    static void waitForWorker();
    // Stops the worker after the item it is on, and forgets what is queued and kept.
    static void reset();
    // Requests now waiting for an item that another thread decodes.
    static size_t waitingRequests();

    // Bytes kept now, and the bound (which applies to what is kept from then on).
    static size_t keptBytes();
    static void setLimit(size_t bytes);
    // Off: nothing is kept nor decoded ahead, each request decodes (a benchmark's peer).
    static void setEnabled(bool enabled);

    // For tests: run with the resource's name on the decoding thread as each decode starts; it may
    // block, or throw to stand for a decoder that fails. None by default.
    static void setDecodeHook(std::function<void(const std::string&)> hook);
};

}  // namespace platform::assets
