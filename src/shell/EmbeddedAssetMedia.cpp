// Creation of the image, sound and font asset classes. Kept apart from the rest because it is the
// one place that needs the platform's decoders.
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/render/PngCodec.h"
#include "runtime/Error.h"
#include "shell/EmbeddedAsset.h"

// An image that cannot be decoded is left without content (0 x 0), as the image classes do not
// test what the decoder gave.
platform::assets::BitmapDataPtr createEmbeddedImageFromBytes(std::vector<std::uint8_t> bytes) {
    auto decoded = platform::render::PngCodec::decode(bytes.data(), bytes.size());
    if (decoded) return decoded;
    return std::make_shared<platform::display::BitmapData>(0, 0);
}

platform::assets::SoundPtr createEmbeddedSoundFromBytes(std::vector<std::uint8_t> bytes, bool treatAsMusic) {
    auto sound = std::make_shared<platform::media::Sound>();
    if (!sound->loadCompressedDataFromByteArray(bytes, bytes.size(), treatAsMusic)) {
        throw runtime::Error("Could not load buffer with length: " + std::to_string(bytes.size()));
    }
    return sound;
}

// The platform has no font object yet; fonts are registered by the text layer from the same
// resources ("EMB_font_" + class name).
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
