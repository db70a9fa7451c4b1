/*
 * Turns resource names or raw bytes into images, sounds and byte arrays. Images and ordinary
 * sounds asked for by name come from DecodedResources, while music and raw bytes are loaded here
 * from the bytes themselves. A failed image becomes an empty bitmap, whereas a failed sound
 * throws.
 */
#include "platform/assets/EmbeddedResource.h"

#include "platform/assets/DecodedResources.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/render/PngCodec.h"
#include "runtime/Error.h"

namespace platform::assets {

BitmapDataPtr EmbeddedResource::bitmapFromBytes(const std::vector<std::uint8_t>& data) {
    auto decoded = render::PngCodec::decode(data.data(), data.size());
    if (decoded) return decoded;
    return std::make_shared<display::BitmapData>(0, 0);
}

BitmapDataPtr EmbeddedResource::bitmap(const std::string& resourceName) {
    // Null covers both a missing and an undecodable resource; replacing it here lets callers use
    // the result without a null check.
    if (auto decoded = DecodedResources::image(resourceName)) return decoded;
    return std::make_shared<display::BitmapData>(0, 0);
}

SoundPtr EmbeddedResource::soundFromBytes(const std::vector<std::uint8_t>& data, bool treatAsMusic) {
    auto sound = std::make_shared<media::Sound>();
    if (!sound->loadCompressedDataFromByteArray(data, data.size(), treatAsMusic)) {
        throw runtime::Error("Could not load buffer with length: " + std::to_string(data.size()));
    }
    return sound;
}

SoundPtr EmbeddedResource::sound(const std::string& resourceName, bool treatAsMusic) {
    if (treatAsMusic) {
        auto data = Resources::lookup(resourceName);
        // A missing resource goes on as zero bytes, so soundFromBytes alone decides whether to
        // throw.
        return soundFromBytes(data ? *data : std::vector<std::uint8_t>{}, true);
    }
    auto samples = DecodedResources::sound(resourceName);
    if (!samples) {
        // The view only supplies the byte count for the message, without copying the data; an
        // unknown name reports 0.
        auto data = Resources::view(resourceName);
        throw runtime::Error("Could not load buffer with length: " + std::to_string(data ? data->size() : 0));
    }
    return media::Sound::fromData(std::move(samples));
}

ByteArrayPtr EmbeddedResource::bytes(const std::string& resourceName) {
    auto array = std::make_shared<ByteArray>();
    if (auto data = Resources::lookup(resourceName)) array->data = std::move(*data);
    return array;
}

}  // namespace platform::assets
