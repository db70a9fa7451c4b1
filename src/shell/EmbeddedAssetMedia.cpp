// Creation of the image, sound and font asset classes through the platform's decoders.
#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/Resources.h"
#include "platform/text/Font.h"
#include "shell/EmbeddedAsset.h"

using platform::assets::EmbeddedResource;

platform::assets::BitmapDataPtr createEmbeddedImageFromBytes(std::vector<std::uint8_t> bytes) {
    return EmbeddedResource::bitmapFromBytes(bytes);
}

platform::assets::SoundPtr createEmbeddedSoundFromBytes(std::vector<std::uint8_t> bytes, bool treatAsMusic) {
    return EmbeddedResource::soundFromBytes(bytes, treatAsMusic);
}

// A font parsed from TrueType data, named by its family and style; null when the data is no font.
platform::assets::FontPtr createEmbeddedFontFromBytes(std::vector<std::uint8_t> bytes) {
    return platform::text::Font::fromBytes(std::move(bytes));
}

platform::assets::BitmapDataPtr createEmbeddedImage(const std::string& resourceName) {
    return EmbeddedResource::bitmap(resourceName);
}

platform::assets::SoundPtr createEmbeddedSound(const std::string& resourceName, bool treatAsMusic) {
    return EmbeddedResource::sound(resourceName, treatAsMusic);
}

// An embedded font class registers its font with the platform when it is created, under the font's
// name, so that text fields can name it (what registering the class does).
platform::assets::FontPtr createEmbeddedFont(const std::string& resourceName) {
    auto bytes = platform::assets::Resources::lookup(resourceName);
    if (!bytes) return nullptr;
    auto font = createEmbeddedFontFromBytes(std::move(*bytes));
    platform::text::Font::registerFont(font);
    return font;
}
