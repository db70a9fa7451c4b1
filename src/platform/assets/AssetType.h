#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::assets {

// The platform's asset types, with their fixed values.
enum class AssetType { BINARY = 0, FONT = 1, IMAGE = 2, MOVIE_CLIP = 3, MUSIC = 4, SOUND = 5, TEMPLATE = 6, TEXT = 7 };

// "IMAGE" and so on; the value for a name, or nothing when the name is no type.
std::string assetTypeName(AssetType type);
std::optional<AssetType> assetTypeFromName(std::string_view name);

}  // namespace platform::assets
