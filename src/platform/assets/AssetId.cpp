#include "platform/assets/AssetId.h"

namespace platform::assets {

std::string_view AssetId::library(std::string_view id) {
    // The registry splits an id at its first ":" (Assets), so a library name holds no "/".
    const size_t colon = id.find(':');
    if (colon == std::string_view::npos || id.substr(0, colon).find_first_of("/\\") != std::string_view::npos)
        return {};
    return id.substr(0, colon + 1);
}

std::string_view AssetId::folder(std::string_view id) {
    const size_t slash = id.find_last_of("/\\");
    if (slash != std::string_view::npos) return id.substr(0, slash + 1);
    return library(id);
}

std::string_view AssetId::fileName(std::string_view id) { return id.substr(folder(id).size()); }

}  // namespace platform::assets
