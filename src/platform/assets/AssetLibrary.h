/*
 * Declares the interface through which the registry reaches a source of assets, with shared
 * pointers as the currency for images, sounds, fonts and bytes. Those asset classes are only
 * forward-declared, apart from ByteArray, so including this does not pull in their headers.
 * Getters answer directly, while loads answer through a handler.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"
#include "platform/assets/ByteArray.h"

namespace platform::display {
class BitmapData;
}
namespace platform::media {
class Sound;
}
namespace platform::text {
class Font;
}

namespace platform::assets {

using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;
using SoundPtr = std::shared_ptr<platform::media::Sound>;
using FontPtr = std::shared_ptr<platform::text::Font>;
using ByteArrayPtr = std::shared_ptr<ByteArray>;

// A source of assets known by id. The registry (Assets) asks `exists` and `isLocal` before it calls
// a getter. This base knows nothing: every query is false or nothing, every load hands nothing.
class AssetLibrary {
public:
    // Virtual because libraries are held and released through pointers to this base.
    virtual ~AssetLibrary() = default;

    // The type may be absent: the registry passes none when it looks up a path, so an override has
    // to answer for the id alone as well.
    virtual bool exists(const std::string& id, std::optional<AssetType> type);
    virtual BitmapDataPtr getBitmapData(const std::string& id);
    virtual ByteArrayPtr getBytes(const std::string& id);
    virtual FontPtr getFont(const std::string& id);
    virtual SoundPtr getMusic(const std::string& id);
    virtual std::optional<std::string> getPath(const std::string& id);
    virtual SoundPtr getSound(const std::string& id);
    virtual std::optional<std::string> getText(const std::string& id);
    // Answering false makes the registry's typed getters write a diagnostic and return nothing
    // instead of calling the library.
    virtual bool isLocal(const std::string& id, std::optional<AssetType> type);
    virtual std::vector<std::string> list(std::optional<AssetType> type);
    virtual void loadBitmapData(const std::string& id, std::function<void(BitmapDataPtr)> handler);
    virtual void loadBytes(const std::string& id, std::function<void(ByteArrayPtr)> handler);
    virtual void loadFont(const std::string& id, std::function<void(FontPtr)> handler);
    virtual void loadMusic(const std::string& id, std::function<void(SoundPtr)> handler);
    virtual void loadSound(const std::string& id, std::function<void(SoundPtr)> handler);
    virtual void loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler);
};

}  // namespace platform::assets
