#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tessik/LevelBudget.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"

namespace tovrina::addons::editors::tiled {
class TiledTileSet;
}  // namespace tovrina::addons::editors::tiled

namespace tessik {

// The tile sheets of one level, each cut once into bordered tile frames: the tiles are taken from
// the image where its tile set lays them out (margin and spacing), copied with 2 pixels of spacing
// and of extruded border around every tile, and the frames taken from the copy. Only the copy stays:
// the image itself leaves the bitmap cache once cut, unless something else had it there.
//
// What a sheet takes is charged to the level's budget from the image's size before it is cut, since
// a map file chooses the tile size its sheets are cut at: a tile of one pixel makes every pixel a
// frame and the copy 49 times the image.
class LevelSheets {
public:
    using FramesPtr = std::shared_ptr<tovrina::graphics::frames::TovFramesCollection>;

    // The frames of the tile set's sheet at this image path, its copy's pixels, the image while it
    // is cut and the frames charged to `budget`. A missing image, or one that does not decode, gives
    // null (the tile maps over it draw nothing) and the trace output says which image and why, once
    // per image; so does a tile set without a tile size, and an image collection, which has no sheet,
    // once per tile set.
    FramesPtr framesOf(const std::string& imagePath, const tovrina::addons::editors::tiled::TiledTileSet& tileset,
                       LevelBudget& budget);

private:
    std::map<std::string, FramesPtr> cut_;
    std::set<std::string> reported_;

    void report(const std::string& imagePath, const std::string& why);
};

}  // namespace tessik
