#pragma once
#include <string_view>

namespace platform::assets {

// The parts of an asset id: an optional library in front ("ui:" in "ui:sheets/far.png"), folders
// separated by "/" or "\", and the file name at the end. Every reader that finds a file by its
// name, or a file beside another, takes the parts from here.
class AssetId {
public:
    // The file name: what follows the last "/" or "\", else what follows the library's ":", else the
    // whole id ("ui:sheets/far.png", "ui:far.png" and "far.png" all give "far.png").
    static std::string_view fileName(std::string_view id);
    // Everything before the file name: the library and the folders, with the trailing "/" or ":"
    // ("ui:sheets/far.png" gives "ui:sheets/", "ui:far.png" gives "ui:", "far.png" gives "").
    static std::string_view folder(std::string_view id);
    // The library's part with its ":" ("ui:" for "ui:sheets/far.png"), "" for an id without one.
    static std::string_view library(std::string_view id);
};

}  // namespace platform::assets
