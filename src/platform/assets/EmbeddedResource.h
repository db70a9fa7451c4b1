#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform::assets {

// What constructing an embedded asset class does with its resource (engine classes such as the
// logo or the typing sound use these directly; the catalogue's classes too). Each call works on a
// fresh copy of the bytes.
class EmbeddedResource {
public:
    // An image decoded from the PNG resource; a resource that cannot be decoded gives an image
    // without content (0 x 0), a missing one too. Each call gets an image of its own, made from the
    // pixels DecodedResources keeps. The program's own data skips the checksums; bytes from elsewhere
    // (files on disk) are checked in full.
    static BitmapDataPtr bitmap(const std::string& resourceName);
    static BitmapDataPtr bitmapFromBytes(const std::vector<std::uint8_t>& bytes);
    // A sound of the Ogg Vorbis resource; throws runtime::Error "Could not load buffer with length: N"
    // when it cannot be decoded. Unless taken as music, its samples are those DecodedResources keeps,
    // shared read-only by every sound of the resource.
    static SoundPtr sound(const std::string& resourceName, bool treatAsMusic = false);
    static SoundPtr soundFromBytes(const std::vector<std::uint8_t>& bytes, bool treatAsMusic = false);
    // The resource's bytes at position 0 (empty when missing).
    static ByteArrayPtr bytes(const std::string& resourceName);
};

}  // namespace platform::assets
