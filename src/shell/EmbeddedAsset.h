#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <variant>

#include "platform/assets/AssetLibrary.h"

// The four kinds of embedded asset class.
enum class EmbeddedAssetKind { Image, Sound, Font, Data };

// What creating an asset class yields: nothing, or an object of the class's kind.
using AssetInstance = std::variant<std::monostate, platform::assets::BitmapDataPtr, platform::assets::SoundPtr,
                                   platform::assets::FontPtr, platform::assets::ByteArrayPtr>;

// One embedded asset class: its name, its kind and the resource its construction reads.
struct EmbeddedAsset {
    std::string className;
    EmbeddedAssetKind kind;
    std::string resourceName;

    // The class of an asset id: "__ASSET__" + the id with "/", "." and " " replaced by "_".
    static std::string classNameForId(const std::string& id);
    // The resource of a class: the kind's prefix + the full class name with "." replaced by "_".
    static std::string resourceNameFor(EmbeddedAssetKind kind, const std::string& fullClassName);
    static EmbeddedAsset forId(const std::string& id, EmbeddedAssetKind kind);
    // The kind a resource name's prefix gives, or nothing for a name without one of the four prefixes.
    static std::optional<EmbeddedAssetKind> kindOfResource(const std::string& resourceName);

    // Creates an instance as the class's constructor does with no arguments; every call works on a
    // fresh copy of the resource's bytes.
    AssetInstance create() const;
};

// Creation of each kind from a resource (fresh copies; see EmbeddedAsset::create).
platform::assets::ByteArrayPtr createEmbeddedData(const std::string& resourceName);
platform::assets::BitmapDataPtr createEmbeddedImage(const std::string& resourceName);
platform::assets::SoundPtr createEmbeddedSound(const std::string& resourceName, bool treatAsMusic);
platform::assets::FontPtr createEmbeddedFont(const std::string& resourceName);

// The platform's decoders behind them (also used for files named by the manifest).
platform::assets::BitmapDataPtr createEmbeddedImageFromBytes(std::vector<std::uint8_t> bytes);
platform::assets::SoundPtr createEmbeddedSoundFromBytes(std::vector<std::uint8_t> bytes, bool treatAsMusic);
platform::assets::FontPtr createEmbeddedFontFromBytes(std::vector<std::uint8_t> bytes);
