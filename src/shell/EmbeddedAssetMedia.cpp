// Creation of the image, sound and font asset classes. Kept apart from the rest because it is the
// one place that needs the platform's decoders.
#include "platform/assets/Resources.h"
#include "shell/EmbeddedAsset.h"

platform::assets::BitmapDataPtr createEmbeddedImageFromBytes(std::vector<std::uint8_t>) { return nullptr; }

platform::assets::SoundPtr createEmbeddedSoundFromBytes(std::vector<std::uint8_t>, bool) { return nullptr; }

platform::assets::FontPtr createEmbeddedFontFromBytes(std::vector<std::uint8_t>) { return nullptr; }

platform::assets::BitmapDataPtr createEmbeddedImage(const std::string& resourceName) {
    auto bytes = platform::assets::Resources::lookup(resourceName);
    return createEmbeddedImageFromBytes(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
}

platform::assets::SoundPtr createEmbeddedSound(const std::string& resourceName, bool treatAsMusic) {
    auto bytes = platform::assets::Resources::lookup(resourceName);
    return createEmbeddedSoundFromBytes(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{}, treatAsMusic);
}

platform::assets::FontPtr createEmbeddedFont(const std::string& resourceName) {
    auto bytes = platform::assets::Resources::lookup(resourceName);
    if (!bytes) return nullptr;
    return createEmbeddedFontFromBytes(std::move(*bytes));
}
