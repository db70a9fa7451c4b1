// Creation of the image, sound and font asset classes through the platform's decoders.
#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/Resources.h"
#include "shell/EmbeddedAsset.h"

using platform::assets::EmbeddedResource;

platform::assets::BitmapDataPtr createEmbeddedImageFromBytes(std::vector<std::uint8_t> bytes) {
    return EmbeddedResource::bitmapFromBytes(bytes);
}

platform::assets::SoundPtr createEmbeddedSoundFromBytes(std::vector<std::uint8_t> bytes, bool treatAsMusic) {
    return EmbeddedResource::soundFromBytes(bytes, treatAsMusic);
}

// The platform has no font object yet; the text layer reads the font resources ("EMB_font_" + class
// name) itself.
platform::assets::FontPtr createEmbeddedFontFromBytes(std::vector<std::uint8_t>) { return nullptr; }

platform::assets::BitmapDataPtr createEmbeddedImage(const std::string& resourceName) {
    return EmbeddedResource::bitmap(resourceName);
}

platform::assets::SoundPtr createEmbeddedSound(const std::string& resourceName, bool treatAsMusic) {
    return EmbeddedResource::sound(resourceName, treatAsMusic);
}

platform::assets::FontPtr createEmbeddedFont(const std::string& resourceName) {
    auto bytes = platform::assets::Resources::lookup(resourceName);
    if (!bytes) return nullptr;
    return createEmbeddedFontFromBytes(std::move(*bytes));
}
