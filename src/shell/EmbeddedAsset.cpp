/*
 * Turns an asset id into a class name, that into a resource name, and the resource into an object
 * through the creating function of its kind. The kind chooses the prefix, and kindOfResource reads
 * the kind back from it.
 */
#include "shell/EmbeddedAsset.h"

#include "platform/assets/EmbeddedResource.h"

std::string EmbeddedAsset::classNameForId(const std::string& id) {
    std::string name = "__ASSET__" + id;
    for (char& c : name) {
        // "a/b c.png" gives "__ASSET__a_b_c_png"; no dot is left, so resourceNameFor adds its
        // prefix and changes nothing else.
        if (c == '/' || c == '.' || c == ' ') c = '_';
    }
    return name;
}

std::string EmbeddedAsset::resourceNameFor(EmbeddedAssetKind kind, const std::string& fullClassName) {
    std::string prefix;
    switch (kind) {
        case EmbeddedAssetKind::Image: prefix = "__ASSET__:bitmap_"; break;
        case EmbeddedAssetKind::Sound: prefix = "__ASSET__:sound_"; break;
        case EmbeddedAssetKind::Font: prefix = "EMB_font_"; break;
        case EmbeddedAssetKind::Data: prefix = "__ASSET__:file_"; break;
    }
    std::string name = fullClassName;
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return prefix + name;
}

EmbeddedAsset EmbeddedAsset::forId(const std::string& id, EmbeddedAssetKind kind) {
    std::string cls = classNameForId(id);
    return EmbeddedAsset{cls, kind, resourceNameFor(kind, cls)};
}

std::optional<EmbeddedAssetKind> EmbeddedAsset::kindOfResource(const std::string& resourceName) {
    for (auto kind :
         {EmbeddedAssetKind::Image, EmbeddedAssetKind::Sound, EmbeddedAssetKind::Font, EmbeddedAssetKind::Data}) {
        // An empty class name yields the bare prefix, so the prefixes are written in one place
        // only. None of the four begins another, so the order of the kinds does not matter.
        if (resourceName.starts_with(resourceNameFor(kind, ""))) return kind;
    }
    return std::nullopt;
}

AssetInstance EmbeddedAsset::create() const {
    switch (kind) {
        case EmbeddedAssetKind::Image: return createEmbeddedImage(resourceName);
        case EmbeddedAssetKind::Sound: return createEmbeddedSound(resourceName, false);
        case EmbeddedAssetKind::Font: return createEmbeddedFont(resourceName);
        case EmbeddedAssetKind::Data: return createEmbeddedData(resourceName);
    }
    return std::monostate{};
}

platform::assets::ByteArrayPtr createEmbeddedData(const std::string& resourceName) {
    return platform::assets::EmbeddedResource::bytes(resourceName);
}
