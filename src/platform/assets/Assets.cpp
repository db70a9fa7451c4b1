/*
 * Routes asset requests to libraries registered by name. An id is split into library and symbol,
 * the library is checked for the asset, and only then is its getter called; images, fonts and
 * sounds can pass through the shared cache first. The library table and the poll hook live in
 * function-local statics, the cache in a static member. Failed lookups through the getters are
 * traced and return nothing rather than throwing.
 */
#include "platform/assets/Assets.h"

#include <utility>

#include "runtime/Trace.h"

namespace platform::assets {

AssetCache Assets::cache;

namespace {

// Created on first use, so a library can be registered during static initialisation whatever order
// the source files are initialised in.
std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> libs;
    return libs;
}

std::function<void()>& pollHook() {
    static std::function<void()> hook;
    return hook;
}

void diagnostic(int line, const std::string& text) { runtime::trace("Assets.cpp", line, text); }

// Splits "lib:rest" at the first ":"; the library is "default" when the part before is empty or
// there is no ":".
std::pair<std::string, std::string> split(const std::string& id) {
    // Only the first colon counts: "ui:a:b" gives library "ui" and symbol "a:b", and ":logo" gives
    // "default" and "logo".
    auto colon = id.find(':');
    if (colon == std::string::npos) return {"default", id};
    std::string lib = id.substr(0, colon);
    return {lib.empty() ? "default" : lib, id.substr(colon + 1)};
}

// The library that may answer `id` for `type`, with the id it should be asked; null after a
// diagnostic when there is no such asset.
std::pair<std::shared_ptr<AssetLibrary>, std::string> resolve(const std::string& id, AssetType type, int line) {
    auto [libName, symbol] = split(id);
    auto lib = Assets::getLibrary(libName);
    if (!lib) {
        diagnostic(line, "[Assets] There is no asset library named \"" + libName + "\"");
        return {nullptr, symbol};
    }
    // The library is asked with the symbol, without its own prefix, while the diagnostics quote
    // the full id the caller used.
    if (!lib->exists(symbol, type)) {
        diagnostic(line, "[Assets] There is no " + assetTypeName(type) + " asset with an ID of \"" + id + "\"");
        return {nullptr, symbol};
    }
    if (!lib->isLocal(symbol, type)) {
        diagnostic(line, "[Assets] " + assetTypeName(type) + " asset \"" + id + "\" exists, but only asynchronously");
        return {nullptr, symbol};
    }
    return {lib, symbol};
}

// Calls get only when the store has no usable entry. A null result is not stored, so a missing
// asset is looked up, and its diagnostic written, on each request. The key is the id as given:
// "logo" and "default:logo" reach the same asset but take two entries.
template <typename Ptr, typename Get>
Ptr cached(std::map<std::string, Ptr>& store, const std::string& id, bool useCache, Get get) {
    // Both the caller and the global switch must agree. Otherwise the store is neither read nor
    // written, and what it already holds stays there.
    bool caching = useCache && Assets::cache.enabled;
    if (caching) {
        auto it = store.find(id);
        if (it != store.end() && it->second) return it->second;
    }
    Ptr value = get();
    if (caching && value) store[id] = value;
    return value;
}

}  // namespace

// Drops only the cache's own references; an asset still held elsewhere lives on. The enabled
// switch keeps its value.
void AssetCache::clear() {
    bitmapData.clear();
    font.clear();
    sound.clear();
}

bool AssetCache::removeBitmapData(const std::string& id) { return bitmapData.erase(id) > 0; }

void Assets::initialize(std::shared_ptr<AssetLibrary> defaultLibrary) {
    registerLibrary("default", std::move(defaultLibrary));
}

// A library under a name already taken replaces the earlier one, and a null library removes the
// name. Cached assets stay as they are in both cases.
void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    if (library) {
        libraries()[name] = std::move(library);
    } else {
        libraries().erase(name);
    }
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = libraries().find(name.empty() ? "default" : name);
    return it == libraries().end() ? nullptr : it->second;
}

void Assets::reset() {
    libraries().clear();
    cache.clear();
    cache.enabled = true;
    pollHook() = nullptr;
}

// Without a type the library is asked about BINARY. A missing library or asset is simply false
// here, with no diagnostic.
bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [libName, symbol] = split(id);
    auto lib = getLibrary(libName);
    return lib && lib->exists(symbol, type.value_or(AssetType::BINARY));
}

BitmapDataPtr Assets::getBitmapData(const std::string& id, bool useCache) {
    return cached(cache.bitmapData, id, useCache, [&]() -> BitmapDataPtr {
        auto [lib, symbol] = resolve(id, AssetType::IMAGE, __LINE__);
        return lib ? lib->getBitmapData(symbol) : nullptr;
    });
}

// Not cached: each call asks the library again.
ByteArrayPtr Assets::getBytes(const std::string& id) {
    auto [lib, symbol] = resolve(id, AssetType::BINARY, __LINE__);
    return lib ? lib->getBytes(symbol) : nullptr;
}

FontPtr Assets::getFont(const std::string& id, bool useCache) {
    return cached(cache.font, id, useCache, [&]() -> FontPtr {
        auto [lib, symbol] = resolve(id, AssetType::FONT, __LINE__);
        return lib ? lib->getFont(symbol) : nullptr;
    });
}

// Shares the sound store with getSound, so an id cached by one is returned by the other without a
// further lookup.
SoundPtr Assets::getMusic(const std::string& id, bool useCache) {
    return cached(cache.sound, id, useCache, [&]() -> SoundPtr {
        auto [lib, symbol] = resolve(id, AssetType::MUSIC, __LINE__);
        return lib ? lib->getMusic(symbol) : nullptr;
    });
}

SoundPtr Assets::getSound(const std::string& id, bool useCache) {
    return cached(cache.sound, id, useCache, [&]() -> SoundPtr {
        auto [lib, symbol] = resolve(id, AssetType::SOUND, __LINE__);
        return lib ? lib->getSound(symbol) : nullptr;
    });
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [lib, symbol] = resolve(id, AssetType::TEXT, __LINE__);
    return lib ? lib->getText(symbol) : std::nullopt;
}

// Asks for the asset without a type and does not consult isLocal, so an asset that only loads
// asynchronously can still give its path.
std::optional<std::string> Assets::getPath(const std::string& id) {
    auto [libName, symbol] = split(id);
    auto lib = getLibrary(libName);
    if (!lib || !lib->exists(symbol, std::nullopt)) {
        diagnostic(__LINE__, "[Assets] There is no asset with an ID of \"" + id + "\"");
        return std::nullopt;
    }
    return lib->getPath(symbol);
}

// Covers the default library only; assets of other named libraries are not in the result.
std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    auto lib = getLibrary("default");
    return lib ? lib->list(type) : std::vector<std::string>{};
}

// Does nothing until a hook is set, and again after reset has cleared it.
void Assets::poll() {
    if (pollHook()) pollHook()();
}

void Assets::setPollHook(std::function<void()> hook) { pollHook() = std::move(hook); }

}  // namespace platform::assets
