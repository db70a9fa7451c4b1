#include "shell/DefaultAssetLibrary.h"

#include <algorithm>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/assets/Resources.h"
#include "platform/os/Files.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "runtime/Unserializer.h"
#include "runtime/Value.h"

using platform::assets::AssetType;
using platform::assets::BitmapDataPtr;
using platform::assets::ByteArray;
using platform::assets::ByteArrayPtr;
using platform::assets::FontPtr;
using platform::assets::SoundPtr;

namespace {

const char* const kInvalidCast = "Invalid Cast";

// The instance as the getter's result type: another kind is "Invalid Cast", nothing passes.
template <typename Ptr>
Ptr castInstance(const AssetInstance& instance) {
    if (std::holds_alternative<std::monostate>(instance)) return nullptr;
    if (const Ptr* p = std::get_if<Ptr>(&instance)) return *p;
    throw runtime::Error(kInvalidCast);
}

// Files on disk (the manifest and the files it names) are read whole, up to this size.
constexpr int64_t kMaxFileBytes = 64 << 20;

// The whole regular file at the path, or null when there is nothing there. Anything else in its place
// (a folder, a pipe, a device) and a larger file raise runtime::Error; nothing is opened that could
// block or grow without end.
ByteArrayPtr readFileOrRaise(const std::string& path) {
    std::string text;
    switch (platform::os::Files::readRegular(path, kMaxFileBytes, text)) {
        case platform::os::Files::Read::Missing: return nullptr;
        case platform::os::Files::Read::TooLarge: throw runtime::Error("File too large: " + path);
        case platform::os::Files::Read::Whole: break;
    }
    auto bytes = std::make_shared<ByteArray>();
    bytes->data.assign(text.begin(), text.end());
    return bytes;
}

// The same for the getters: a file that cannot be read gives nothing.
ByteArrayPtr readFile(const std::optional<std::string>& path) {
    if (!path) return nullptr;
    try {
        return readFileOrRaise(*path);
    } catch (const runtime::Error&) {
        return nullptr;
    }
}

std::optional<std::string> textOf(const ByteArrayPtr& bytes) {
    if (!bytes) return std::nullopt;
    return bytes->readUTFBytes(bytes->get_length());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The work queues

void AssetWorkQueue::add(std::any value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(std::move(value));
    }
    ready_.notify_one();
}

std::any AssetWorkQueue::take(bool block) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (block) {
        ready_.wait(lock, [this] { return !items_.empty(); });
    } else if (items_.empty()) {
        return {};
    }
    std::any value = std::move(items_.front());
    items_.pop_front();
    return value;
}

std::size_t AssetWorkQueue::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

// ---------------------------------------------------------------------------------------------
// The catalogue

std::int32_t DefaultAssetLibrary::loaded = 0;
std::int32_t DefaultAssetLibrary::loading = 0;
AssetWorkQueue DefaultAssetLibrary::workerIncomingQueue;
AssetWorkQueue DefaultAssetLibrary::workerResult;
std::optional<std::thread> DefaultAssetLibrary::workerThread;

namespace {
// A worker still running when the program ends (loads queued but never polled) is told to exit and
// joined, rather than left to end the process from the thread's destructor.
struct WorkerShutdown {
    ~WorkerShutdown() {
        if (!DefaultAssetLibrary::workerThread) return;
        DefaultAssetLibrary::workerIncomingQueue.add(std::string("EXIT"));
        DefaultAssetLibrary::workerThread->join();
        DefaultAssetLibrary::workerThread.reset();
    }
} workerShutdown;
}  // namespace

const std::vector<std::pair<std::string, EmbeddedAssetKind>>& DefaultAssetLibrary::embeddedIds() {
    // Read from the resource table generated from assets/, which names each file's id and kind.
    static const std::vector<std::pair<std::string, EmbeddedAssetKind>> ids = [] {
        std::vector<std::pair<std::string, EmbeddedAssetKind>> out;
        for (const auto& [id, resource] : platform::assets::Resources::assetIds()) {
            if (auto kind = EmbeddedAsset::kindOfResource(resource)) out.emplace_back(id, *kind);
        }
        return out;
    }();
    return ids;
}

std::vector<std::pair<std::string, platform::assets::DecodedResources::Kind>> DefaultAssetLibrary::decodeAheadList() {
    using Kind = platform::assets::DecodedResources::Kind;
    std::vector<std::pair<std::string, Kind>> out;
    for (const auto& [id, kind] : embeddedIds()) {
        if (kind == EmbeddedAssetKind::Image)
            out.emplace_back(EmbeddedAsset::forId(id, kind).resourceName, Kind::Image);
        if (kind == EmbeddedAssetKind::Sound)
            out.emplace_back(EmbeddedAsset::forId(id, kind).resourceName, Kind::Sound);
    }
    // Images before sounds, and the largest files first: they take longest to decode when asked for.
    auto size = [](const std::string& name) {
        auto bytes = platform::assets::Resources::view(name);
        return bytes ? bytes->size() : 0;
    };
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second == Kind::Image;
        return size(a.first) > size(b.first);
    });
    return out;
}

DefaultAssetLibrary::DefaultAssetLibrary() {
    // The platform hands finished asynchronous loads out when it services its timers.
    platform::assets::Assets::setPollHook(&DefaultAssetLibrary::poll);
    // The fonts are registered with the platform first, so text can name them at once.
    for (const char* font : {"assets/font.ttf", "tovrina/fonts/nokiafc22.ttf", "tovrina/fonts/monsterrat.ttf"}) {
        (void)createEmbeddedFont(EmbeddedAsset::forId(font, EmbeddedAssetKind::Font).resourceName);
    }
    for (const auto& [id, kind] : embeddedIds()) {
        className.emplace(id, EmbeddedAsset::forId(id, kind));
        switch (kind) {
            case EmbeddedAssetKind::Image: type[id] = AssetType::IMAGE; break;
            case EmbeddedAssetKind::Sound: type[id] = AssetType::SOUND; break;
            case EmbeddedAssetKind::Font: type[id] = AssetType::FONT; break;
            case EmbeddedAssetKind::Data: type[id] = AssetType::TEXT; break;
        }
    }
}

namespace {
// Every embedded class yields an object of its kind, so a getter of another kind is a failed cast
// whatever the creation gives; checked first so that nothing is decoded in vain.
void expectKind(const EmbeddedAsset& asset, EmbeddedAssetKind kind) {
    if (asset.kind != kind) throw runtime::Error(kInvalidCast);
}
}  // namespace

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> asked) {
    auto it = type.find(id);
    if (it == type.end()) return false;
    AssetType registered = it->second;
    if (asked && *asked == registered) return true;
    auto isSound = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    if (asked && isSound(*asked) && isSound(registered)) return true;
    if (!asked || *asked == AssetType::BINARY) return true;
    if (registered == AssetType::BINARY && *asked == AssetType::TEXT) return true;
    return false;
}

BitmapDataPtr DefaultAssetLibrary::getBitmapData(const std::string& id) {
    if (auto it = className.find(id); it != className.end()) {
        expectKind(it->second, EmbeddedAssetKind::Image);
        return castInstance<BitmapDataPtr>(it->second.create());
    }
    // Files named by a manifest are decoded by the same path as embedded images.
    auto bytes = readFile(getPath(id));
    return bytes ? createEmbeddedImageFromBytes(std::move(bytes->data)) : nullptr;
}

ByteArrayPtr DefaultAssetLibrary::getBytes(const std::string& id) {
    if (auto it = className.find(id); it != className.end()) {
        expectKind(it->second, EmbeddedAssetKind::Data);
        return castInstance<ByteArrayPtr>(it->second.create());
    }
    return readFile(getPath(id));
}

FontPtr DefaultAssetLibrary::getFont(const std::string& id) {
    auto it = className.find(id);
    if (it != className.end()) {
        expectKind(it->second, EmbeddedAssetKind::Font);
        // Registered with the platform again at every call, as the text layer may have been reset.
        (void)createEmbeddedFont(it->second.resourceName);
        return castInstance<FontPtr>(it->second.create());
    }
    auto bytes = readFile(getPath(id));
    return bytes ? createEmbeddedFontFromBytes(std::move(bytes->data)) : nullptr;
}

SoundPtr DefaultAssetLibrary::getMusic(const std::string& id) {
    if (auto it = className.find(id); it != className.end()) {
        expectKind(it->second, EmbeddedAssetKind::Sound);
        return castInstance<SoundPtr>(it->second.create());
    }
    auto bytes = readFile(getPath(id));
    return bytes ? createEmbeddedSoundFromBytes(std::move(bytes->data), true) : nullptr;
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) {
    auto it = path.find(id);
    if (it == path.end()) return std::nullopt;
    return it->second;
}

SoundPtr DefaultAssetLibrary::getSound(const std::string& id) {
    if (auto it = className.find(id); it != className.end()) {
        expectKind(it->second, EmbeddedAssetKind::Sound);
        return castInstance<SoundPtr>(it->second.create());
    }
    auto bytes = readFile(getPath(id));
    auto t = type.find(id);
    bool music = t != type.end() && t->second == AssetType::MUSIC;
    return bytes ? createEmbeddedSoundFromBytes(std::move(bytes->data), music) : nullptr;
}

std::optional<std::string> DefaultAssetLibrary::getText(const std::string& id) { return textOf(getBytes(id)); }

bool DefaultAssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> asked) {
    std::vector<std::string> out;
    for (const auto& [id, registered] : type) {
        if (asked && !exists(id, asked)) continue;
        out.push_back(id);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Asynchronous loads

namespace {

template <typename Ptr>
DefaultAssetLibrary::Handler wrapHandler(std::function<void(Ptr)> handler) {
    if (!handler) return nullptr;
    return [handler](const AssetInstance& result) {
        const Ptr* p = std::get_if<Ptr>(&result);
        handler(p ? *p : nullptr);
    };
}

}  // namespace

DefaultAssetLibrary::~DefaultAssetLibrary() {
    std::lock_guard<std::mutex> lock(life_->mutex);
    life_->alive = false;
}

DefaultAssetLibrary::Getter DefaultAssetLibrary::guarded(Getter getter) {
    return [life = life_, getter = std::move(getter)](const std::string& id) -> AssetInstance {
        std::lock_guard<std::mutex> lock(life->mutex);
        if (!life->alive) return std::monostate{};
        return getter(id);
    };
}

void DefaultAssetLibrary::load(Getter getter, const std::string& id, Handler handler) {
    workerIncomingQueue.add(std::string("WORK"));
    workerIncomingQueue.add(std::move(getter));
    workerIncomingQueue.add(id);
    workerIncomingQueue.add(std::move(handler));
    ++loading;
}

void DefaultAssetLibrary::loadBitmapData(const std::string& id, std::function<void(BitmapDataPtr)> handler) {
    load(guarded([this](const std::string& i) -> AssetInstance { return getBitmapData(i); }), id, wrapHandler(handler));
}

void DefaultAssetLibrary::loadBytes(const std::string& id, std::function<void(ByteArrayPtr)> handler) {
    load(guarded([this](const std::string& i) -> AssetInstance { return getBytes(i); }), id, wrapHandler(handler));
}

void DefaultAssetLibrary::loadFont(const std::string& id, std::function<void(FontPtr)> handler) {
    load(guarded([this](const std::string& i) -> AssetInstance { return getFont(i); }), id, wrapHandler(handler));
}

void DefaultAssetLibrary::loadMusic(const std::string& id, std::function<void(SoundPtr)> handler) {
    load(guarded([this](const std::string& i) -> AssetInstance { return getMusic(i); }), id, wrapHandler(handler));
}

void DefaultAssetLibrary::loadSound(const std::string& id, std::function<void(SoundPtr)> handler) {
    load(guarded([this](const std::string& i) -> AssetInstance { return getSound(i); }), id, wrapHandler(handler));
}

void DefaultAssetLibrary::loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler) {
    loadBytes(id, [handler](ByteArrayPtr bytes) {
        if (handler) handler(bytes ? std::optional<std::string>(bytes->toString()) : std::nullopt);
    });
}

void DefaultAssetLibrary::doWork() {
    for (;;) {
        std::any message = workerIncomingQueue.take(true);
        const std::string* text = std::any_cast<std::string>(&message);
        if (text == nullptr) continue;
        if (*text == "WORK") {
            auto getter = std::any_cast<Getter>(workerIncomingQueue.take(true));
            auto id = std::any_cast<std::string>(workerIncomingQueue.take(true));
            auto handler = std::any_cast<Handler>(workerIncomingQueue.take(true));
            AssetInstance result;
            // An error here would end the thread and the program; the load is delivered as nothing.
            try {
                if (getter) result = getter(id);
            } catch (const std::exception& e) {
                runtime::trace("DefaultAssetLibrary.cpp", __LINE__,
                               std::string("Error loading ") + id + ": " + e.what());
            }
            workerResult.add(std::string("RESULT"));
            workerResult.add(std::move(result));
            workerResult.add(std::move(handler));
        } else if (*text == "EXIT") {
            return;
        }
    }
}

void DefaultAssetLibrary::poll() {
    if (loading > loaded) {
        if (!workerThread) {
            try {
                workerThread.emplace(&DefaultAssetLibrary::doWork);
            } catch (const std::system_error&) {
                throw runtime::Error("Could not create thread");
            }
        }
        for (;;) {
            std::any message = workerResult.take(false);
            const std::string* text = std::any_cast<std::string>(&message);
            if (text == nullptr || *text != "RESULT") break;
            ++loaded;
            auto result = std::any_cast<AssetInstance>(workerResult.take(true));
            auto handler = std::any_cast<Handler>(workerResult.take(true));
            if (handler) handler(result);
        }
    } else if (workerThread) {
        workerIncomingQueue.add(std::string("EXIT"));
        // The worker is idle (every result is delivered), so it takes "EXIT" at once.
        workerThread->join();
        workerThread.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// The manifest

void DefaultAssetLibrary::loadManifest() {
    try {
        auto bytes = readFileOrRaise("manifest");
        if (!bytes) {
            runtime::trace("DefaultAssetLibrary.cpp", __LINE__,
                           "Warning: Could not load asset manifest (bytes was null)");
            return;
        }
        bytes->position = 0;
        if (bytes->get_length() < 1) return;
        std::string text = bytes->readUTFBytes(bytes->get_length());
        if (text.empty()) return;
        runtime::Value manifest = runtime::Unserializer::run(text);
        std::shared_ptr<runtime::Array> records = manifest.arrayPtr();
        if (!records && manifest.listPtr()) records = std::make_shared<runtime::Array>(manifest.listPtr()->items);
        if (!records) throw runtime::Error("The manifest is not a list");
        for (const runtime::Value& record : *records) {
            const std::string& id = record.field("id").asString();
            if (className.count(id)) continue;
            // A record with a bad type registers nothing, not even its path: the getters read only
            // files of ids the catalogue knows.
            const std::string& typeName = record.field("type").asString();
            auto t = platform::assets::assetTypeFromName(typeName);
            if (!t) throw runtime::Error("Invalid enum constructor " + typeName);
            path[id] = record.field("path").asString();
            type[id] = *t;
        }
    } catch (const std::exception& e) {
        runtime::trace("DefaultAssetLibrary.cpp", __LINE__,
                       std::string("Warning: Could not load asset manifest (") + e.what() + ")");
    }
}
