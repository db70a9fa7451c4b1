#pragma once
#include <any>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/DecodedResources.h"
#include "shell/EmbeddedAsset.h"

// A first-in-first-out queue shared between two threads; take waits or not, as asked.
class AssetWorkQueue {
public:
    void add(std::any value);
    std::any take(bool block);  // non-blocking take of an empty queue yields an empty any
    std::size_t size();

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::any> items_;
};

// The program's asset catalogue: every embedded asset id, its type and the class that makes it.
// Getters create a fresh object at every call; the registry (platform::assets::Assets) caches.
class DefaultAssetLibrary : public platform::assets::AssetLibrary {
public:
    using AssetType = platform::assets::AssetType;
    using Getter = std::function<AssetInstance(const std::string&)>;
    using Handler = std::function<void(const AssetInstance&)>;

    DefaultAssetLibrary();
    // Waits for a getter of this catalogue running on the worker; loads still queued for it then
    // deliver nothing.
    ~DefaultAssetLibrary() override;

    // Every asset id with its kind, as the catalogue registers them: the files under assets/ (the
    // generated resource table lists them), engine-class resources left out.
    static const std::vector<std::pair<std::string, EmbeddedAssetKind>>& embeddedIds();

    // Every embedded image and sound asset, to be decoded ahead (platform::assets::DecodedResources).
    static std::vector<std::pair<std::string, platform::assets::DecodedResources::Kind>> decodeAheadList();

    std::map<std::string, EmbeddedAsset> className;
    std::map<std::string, std::string> path;
    std::map<std::string, AssetType> type;

    bool exists(const std::string& id, std::optional<AssetType> type) override;
    platform::assets::BitmapDataPtr getBitmapData(const std::string& id) override;
    platform::assets::ByteArrayPtr getBytes(const std::string& id) override;
    platform::assets::FontPtr getFont(const std::string& id) override;
    platform::assets::SoundPtr getMusic(const std::string& id) override;
    std::optional<std::string> getPath(const std::string& id) override;
    platform::assets::SoundPtr getSound(const std::string& id) override;
    std::optional<std::string> getText(const std::string& id) override;
    bool isLocal(const std::string& id, std::optional<AssetType> type) override;
    std::vector<std::string> list(std::optional<AssetType> type) override;
    void loadBitmapData(const std::string& id, std::function<void(platform::assets::BitmapDataPtr)> handler) override;
    void loadBytes(const std::string& id, std::function<void(platform::assets::ByteArrayPtr)> handler) override;
    void loadFont(const std::string& id, std::function<void(platform::assets::FontPtr)> handler) override;
    void loadMusic(const std::string& id, std::function<void(platform::assets::SoundPtr)> handler) override;
    void loadSound(const std::string& id, std::function<void(platform::assets::SoundPtr)> handler) override;
    void loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler) override;

    // Reads the optional file "manifest" of the working directory (ids that are not embedded, with
    // their file path and type). Problems are reported on the trace output, never raised.
    void loadManifest();
    // Queues one asynchronous load: the getter runs on the worker thread, the handler later on the
    // main thread inside poll().
    void load(Getter getter, const std::string& id, Handler handler);

    // Asynchronous loads: counts, the two queues and the worker.
    static std::int32_t loaded;
    static std::int32_t loading;
    static AssetWorkQueue workerIncomingQueue;
    static AssetWorkQueue workerResult;
    static std::optional<std::thread> workerThread;

    // Delivers finished loads on the main thread; starts the worker when loads are outstanding and
    // tells it to exit when none are.
    static void poll();
    // The worker thread's body: runs until it takes "EXIT".
    static void doWork();

private:
    // Lets a queued getter know whether its catalogue still exists, and keeps it from going while
    // the getter runs.
    struct Life {
        std::mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    Getter guarded(Getter getter);
};
