#include "tovrina/addons/text/TypeSound.h"

#include "platform/assets/ByteArray.h"
#include "platform/assets/EmbeddedResource.h"

namespace tovrina::addons::text {

std::string TypeSound::resourceName = "__ASSET__:sound_tovrina_addons_text_TypeSound";

TypeSound::TypeSound(const char*, const void*, bool forcePlayAsMusic) {
    // A missing or undecodable resource leaves a silent sound.
    if (auto bytes = platform::assets::EmbeddedResource::bytes(resourceName))
        loadCompressedDataFromByteArray(bytes->data, bytes->get_length(), forcePlayAsMusic);
}

}  // namespace tovrina::addons::text
