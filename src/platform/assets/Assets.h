#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform::assets {

// The registry's own cache of images, fonts and sounds, keyed by the id as asked.
struct AssetCache {
    bool enabled = true;
    std::map<std::string, BitmapDataPtr> bitmapData;
    std::map<std::string, FontPtr> font;
    std::map<std::string, SoundPtr> sound;

    void clear();
    // Drops one cached image; true when there was one.
    bool removeBitmapData(const std::string& id);
};

// The platform's asset registry: libraries by name, the one everybody asks for assets.
// An id "lib:rest" is asked of the library "lib" (empty = "default"); an id without ":" goes whole
// to "default". Before any getter the library's `exists` and `isLocal` must both agree; otherwise
// the registry writes a diagnostic to the trace output and returns nothing.
class Assets {
public:
    static AssetCache cache;

    // Registers the program's catalogue as the library "default".
    static void initialize(std::shared_ptr<AssetLibrary> defaultLibrary);
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    // Forgets every library and the cache (tests, shut-down).
    static void reset();

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    // A fresh image unless the cache is asked for: callers draw into what they get.
    static BitmapDataPtr getBitmapData(const std::string& id, bool useCache = false);
    static ByteArrayPtr getBytes(const std::string& id);
    static FontPtr getFont(const std::string& id, bool useCache = true);
    static SoundPtr getMusic(const std::string& id, bool useCache = true);
    static SoundPtr getSound(const std::string& id, bool useCache = true);
    static std::optional<std::string> getText(const std::string& id);
    static std::optional<std::string> getPath(const std::string& id);
    static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

    // Called by the platform each time it services its timers: lets a library hand the results of
    // asynchronous loads to their handlers on the main thread.
    static void poll();
    static void setPollHook(std::function<void()> hook);
};

}  // namespace platform::assets
