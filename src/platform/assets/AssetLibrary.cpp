/*
 * Supplies the defaults a concrete library inherits for whatever it does not override: queries
 * find nothing, and loads report nothing at once. Since exists answers false here, the registry's
 * getters stop before they reach the other defaults.
 */
#include "platform/assets/AssetLibrary.h"

namespace platform::assets {

bool AssetLibrary::exists(const std::string&, std::optional<AssetType>) { return false; }
BitmapDataPtr AssetLibrary::getBitmapData(const std::string&) { return nullptr; }
ByteArrayPtr AssetLibrary::getBytes(const std::string&) { return nullptr; }
FontPtr AssetLibrary::getFont(const std::string&) { return nullptr; }
SoundPtr AssetLibrary::getMusic(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getPath(const std::string&) { return std::nullopt; }
SoundPtr AssetLibrary::getSound(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getText(const std::string&) { return std::nullopt; }
// True by default, so a library that serves its assets synchronously need not override this; one
// with assets that can only be loaded asynchronously must.
bool AssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }
std::vector<std::string> AssetLibrary::list(std::optional<AssetType>) { return {}; }

// The handler runs before this call returns, so a caller waiting for the outcome is still
// answered. An empty handler is skipped, as in the other loads.
void AssetLibrary::loadBitmapData(const std::string&, std::function<void(BitmapDataPtr)> handler) {
    if (handler) handler(nullptr);
}
void AssetLibrary::loadBytes(const std::string&, std::function<void(ByteArrayPtr)> handler) {
    if (handler) handler(nullptr);
}
void AssetLibrary::loadFont(const std::string&, std::function<void(FontPtr)> handler) {
    if (handler) handler(nullptr);
}
void AssetLibrary::loadMusic(const std::string&, std::function<void(SoundPtr)> handler) {
    if (handler) handler(nullptr);
}
void AssetLibrary::loadSound(const std::string&, std::function<void(SoundPtr)> handler) {
    if (handler) handler(nullptr);
}
// Text has no pointer to be null, so a missing one is an empty optional, which stays distinct from
// an empty text.
void AssetLibrary::loadText(const std::string&, std::function<void(std::optional<std::string>)> handler) {
    if (handler) handler(std::nullopt);
}

}  // namespace platform::assets
