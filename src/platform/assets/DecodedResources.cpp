#include "platform/assets/DecodedResources.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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

// One item of the store. The map and the requests waiting for it share it, so that a waiting request
// learns the outcome even when the item has left the map meanwhile (a failure, the bound, a reset).
struct Item {
    enum class State {
        Queued,     // for the worker
        Decoding,   // by the worker or by a request
        Done,       // `decoded` holds the runs or the samples (nothing when the resource is undecodable)
        Failed,     // the decoder threw; out of the map, so that a later request tries again
        Forgotten,  // a reset dropped it while it was decoding; its outcome goes nowhere
    } state;
    Decoded decoded;  // when Done, without the fresh image
};
using ItemPtr = std::shared_ptr<Item>;

// Everything behind one mutex; the worker hands its results over under it.
struct Store {
    std::mutex mutex;
    std::condition_variable changed;  // an item left Decoding, or the worker finished
    std::map<Key, ItemPtr> entries;
    std::deque<Key> queue;
    std::thread worker;  // joined and replaced only under the mutex
    bool workerBusy = false;
    int stopping = 0;  // resets in progress: the worker leaves its loop
    bool enabled = true;
    size_t kept = 0;
    size_t limit = DecodedResources::kDefaultLimit;
    size_t waiting = 0;  // requests waiting for another thread's decode
    std::function<void(const std::string&)> hook;

    // Decodes outside the lock. Whatever the decoder throws (out of memory, a decoder's error) gives
    // no result, so that the item fails and its waiters are woken rather than left waiting for ever.
    std::optional<Decoded> decodeUnlocked(std::unique_lock<std::mutex>& lock, const Key& key, bool keepRuns) {
        auto decodeHook = hook;
        lock.unlock();
        std::optional<Decoded> decoded;
        try {
            if (decodeHook) decodeHook(key.second);
            decoded = decode(key, keepRuns);
        } catch (...) {
            decoded.reset();
        }
        lock.lock();
        return decoded;
    }

    // Gives a decoding's outcome to its item and wakes whoever waits for it. A result is kept when it
    // fits the bound, else the item leaves the map; a failure leaves the map too. An item a reset forgot
    // changes nothing: the map may hold a newer item of that resource.
    void finish(const Key& key, Item& item, const std::optional<Decoded>& decoded) {
        if (item.state == Item::State::Forgotten) return;
        if (!decoded) {
            item.state = Item::State::Failed;
            drop(key, item);
        } else {
            item.state = Item::State::Done;
            item.decoded = {nullptr, decoded->runs, decoded->sound};
            size_t bytes = decoded->bytes();
            if (kept + bytes <= limit) kept += bytes;
            else drop(key, item);
        }
        changed.notify_all();
    }

    // Takes the item out of the map, if the map still holds this very item for its resource.
    void drop(const Key& key, const Item& item) {
        auto it = entries.find(key);
        if (it != entries.end() && it->second.get() == &item) entries.erase(it);
    }

    // A worker that has left its loop (it cleared workerBusy under the mutex and takes it no more) is
    // joined under the mutex, so that no other thread joins or replaces it at the same time.
    void joinIdleWorker() {
        if (worker.joinable()) worker.join();
    }

    void stop() {
        std::unique_lock<std::mutex> lock(mutex);
        ++stopping;
        queue.clear();
        changed.wait(lock, [this] { return !workerBusy; });
        joinIdleWorker();
        // Requests waiting for an item that another request decodes are woken and decode it themselves.
        for (auto& [key, item] : entries)
            if (item->state == Item::State::Decoding) item->state = Item::State::Forgotten;
        entries.clear();
        queue.clear();
        kept = 0;
        --stopping;
        changed.notify_all();
    }

    void decodeQueue(std::unique_lock<std::mutex>& lock) {
        while (stopping == 0 && !queue.empty()) {
            Key key = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(key);
            if (it == entries.end() || it->second->state != Item::State::Queued) continue;
            ItemPtr item = it->second;
            item->state = Item::State::Decoding;
            finish(key, *item, decodeUnlocked(lock, key, true));
        }
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        decodeQueue(lock);
        if (stopping == 0) {
            // The sheets of a battle are made in the one frame that opens it; taking their memory from the
            // system here, off the main thread, spares that frame the page faults of the first battle.
            lock.unlock();
            os::Process::warmHeap(WARM_HEAP_BYTES);
            lock.lock();
            decodeQueue(lock);  // what was queued meanwhile: decodeAhead starts no worker while this one is busy
        }
        workerBusy = false;
        changed.notify_all();
    }

    // The item, decoded by this thread unless kept already or being decoded by another, which is then
    // waited for: its outcome is this request's too, but after a reset this request decodes the item
    // itself, as a new request would.
    Decoded obtain(const Key& key) {
        std::unique_lock<std::mutex> lock(mutex);
        ItemPtr item;
        for (;;) {
            if (!enabled) return decodeUnlocked(lock, key, false).value_or(Decoded{});
            auto it = entries.find(key);
            if (it == entries.end()) {
                item = std::make_shared<Item>(Item{Item::State::Decoding, {}});
                entries.emplace(key, item);
                break;
            }
            item = it->second;
            if (item->state == Item::State::Queued) {
                item->state = Item::State::Decoding;  // the worker skips it
                break;
            }
            if (item->state == Item::State::Decoding) {
                ++waiting;
                changed.wait(lock, [&item] { return item->state != Item::State::Decoding; });
                --waiting;
            }
            if (item->state == Item::State::Done) return item->decoded;
            if (item->state == Item::State::Failed) return {};
        }
        std::optional<Decoded> decoded = decodeUnlocked(lock, key, true);
        finish(key, *item, decoded);
        return decoded.value_or(Decoded{});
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
        if (s.entries.count(key)) continue;
        s.entries.emplace(key, std::make_shared<Item>(Item{Item::State::Queued, {}}));
        s.queue.push_back(std::move(key));
    }
    if (s.workerBusy || s.queue.empty()) return;
    s.joinIdleWorker();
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

size_t DecodedResources::waitingRequests() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.waiting;
}

void DecodedResources::setDecodeHook(std::function<void(const std::string&)> hook) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hook = std::move(hook);
}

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
