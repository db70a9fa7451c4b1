#include "platform/assets/DecodedResources.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/assets/PixelRuns.h"
#include "platform/assets/Resources.h"
#include "platform/os/Process.h"
#include "platform/render/PngCodec.h"

namespace platform::assets {

namespace {

using Kind = DecodedResources::Kind;
using Key = std::pair<Kind, std::string>;

// About what the largest frame's new bitmaps take (a battle's four sheets, 7 MiB).
constexpr std::size_t WARM_HEAP_BYTES = 8u << 20;

// One resource's decoding: a fresh image when decoded by the requesting thread, the runs to keep, or
// the sound's samples. All empty when the resource is missing or cannot be decoded.
struct Decoded {
    std::shared_ptr<display::BitmapData> image;
    std::shared_ptr<const PixelRuns> runs;
    std::shared_ptr<const media::AudioData> sound;

    size_t bytes() const {
        size_t n = runs ? runs->bytes() : 0;
        if (sound)
            n += sound->pcm().capacity() * sizeof(int16_t) + (sound->compressed() ? sound->compressed()->size() : 0);
        return n;
    }
};

Decoded decode(const Key& key, bool keepRuns) {
    Decoded d;
    auto bytes = Resources::view(key.second);
    if (!bytes) return d;
    if (key.first == Kind::Image) {
        d.image = render::PngCodec::decodeBuiltIn(bytes->data(), bytes->size());
        if (d.image && keepRuns) d.runs = std::make_shared<const PixelRuns>(PixelRuns::of(*d.image));
    } else {
        d.sound = media::AudioData::fromOgg(std::vector<uint8_t>(bytes->begin(), bytes->end()), false);
    }
    return d;
}

struct Entry {
    enum class State { Queued, Decoding, Done } state;
    Decoded decoded;  // when Done, without the fresh image
};

// Everything behind one mutex; the worker hands its results over under it.
struct Store {
    std::mutex mutex;
    std::condition_variable changed;  // an item was done, or the worker finished
    std::map<Key, Entry> entries;
    std::deque<Key> queue;
    std::thread worker;
    bool workerBusy = false;
    bool stopping = false;
    bool enabled = true;
    size_t kept = 0;
    size_t limit = DecodedResources::kDefaultLimit;

    void stop() {
        std::unique_lock<std::mutex> lock(mutex);
        stopping = true;
        queue.clear();
        changed.wait(lock, [this] { return !workerBusy; });
        lock.unlock();
        if (worker.joinable()) worker.join();
        lock.lock();
        stopping = false;
        entries.clear();
        kept = 0;
    }

    // Keeps a finished item when it fits the bound, else forgets it; wakes whoever waits for it.
    void publish(const Key& key, const Decoded& decoded) {
        auto it = entries.find(key);
        if (it == entries.end()) return;  // forgotten by a reset meanwhile
        size_t bytes = decoded.bytes();
        if (kept + bytes > limit) {
            entries.erase(it);
        } else {
            kept += bytes;
            it->second.state = Entry::State::Done;
            it->second.decoded = {nullptr, decoded.runs, decoded.sound};
        }
        changed.notify_all();
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping && !queue.empty()) {
            Key key = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(key);
            if (it == entries.end() || it->second.state != Entry::State::Queued) continue;
            it->second.state = Entry::State::Decoding;
            lock.unlock();
            Decoded decoded = decode(key, true);
            decoded.image = nullptr;
            lock.lock();
            publish(key, decoded);
        }
        // The sheets of a battle are made in the one frame that opens it; taking their memory from the
        // system here, off the main thread, spares that frame the page faults of the first battle.
        lock.unlock();
        os::Process::warmHeap(WARM_HEAP_BYTES);
        lock.lock();
        workerBusy = false;
        changed.notify_all();
    }

    // The item, decoded by this thread unless kept already or being decoded by another, which is
    // then waited for.
    Decoded obtain(const Key& key) {
        std::unique_lock<std::mutex> lock(mutex);
        if (!enabled) {
            lock.unlock();
            return decode(key, false);
        }
        for (;;) {
            auto it = entries.find(key);
            if (it == entries.end()) {
                entries.emplace(key, Entry{Entry::State::Decoding, {}});
                break;
            }
            if (it->second.state == Entry::State::Done) return it->second.decoded;
            if (it->second.state == Entry::State::Queued) {
                it->second.state = Entry::State::Decoding;  // the worker skips it
                break;
            }
            changed.wait(lock);
        }
        lock.unlock();
        Decoded decoded = decode(key, true);
        lock.lock();
        publish(key, decoded);
        return decoded;
    }
};

// Never destroyed, so that a thread still asking at exit finds it whole; its worker is stopped and
// joined when the program ends, whatever it was doing.
Store& store() {
    static Store* s = new Store;
    return *s;
}

struct StopAtExit {
    ~StopAtExit() { store().stop(); }
} stopAtExit;

}  // namespace

std::shared_ptr<display::BitmapData> DecodedResources::image(const std::string& resourceName) {
    Decoded d = store().obtain({Kind::Image, resourceName});
    if (d.image) return d.image;
    return d.runs ? d.runs->toBitmap() : nullptr;
}

std::shared_ptr<const media::AudioData> DecodedResources::sound(const std::string& resourceName) {
    return store().obtain({Kind::Sound, resourceName}).sound;
}

void DecodedResources::decodeAhead(const std::vector<std::pair<std::string, Kind>>& resources) {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.enabled) return;
    for (const auto& [name, kind] : resources) {
        Key key{kind, name};
        if (!s.entries.emplace(key, Entry{Entry::State::Queued, {}}).second) continue;
        s.queue.push_back(std::move(key));
    }
    if (s.workerBusy || s.queue.empty()) return;
    // A worker that ran out of work has left its loop: it is joined before the next one starts.
    if (s.worker.joinable()) s.worker.join();
    try {
        s.worker = std::thread([&s] { s.work(); });
        s.workerBusy = true;
    } catch (const std::system_error&) {
        // No thread: the queued items are decoded when asked for.
    }
}

void DecodedResources::waitForWorker() {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&s] { return !s.workerBusy; });
}

void DecodedResources::reset() { store().stop(); }

size_t DecodedResources::keptBytes() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.kept;
}

void DecodedResources::setLimit(size_t bytes) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.limit = bytes;
}

void DecodedResources::setEnabled(bool enabled) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enabled = enabled;
}

}  // namespace platform::assets
