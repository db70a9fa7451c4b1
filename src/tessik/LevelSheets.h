#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tovrina/graphics/frames/TovFramesCollection.h"

namespace tovrina::addons::editors::tiled {
class TiledTileSet;
}  // namespace tovrina::addons::editors::tiled

namespace tessik {

// The tile sheets of one level, each cut once into bordered tile frames: the image is cut as its tile
// set lays it out (margin and spacing), copied with 2 pixels of spacing and of extruded border around
// every tile, and the frames taken from the copy. Only the copy stays: the image itself leaves the
// bitmap cache once cut, unless something else had it there.
//
// What the sheets of a level take is bounded before each is cut, since a map file chooses the tile
// size its sheets are cut at: a tile of one pixel makes every pixel a frame and the copy 49 times
// the image.
class LevelSheets {
public:
    using FramesPtr = std::shared_ptr<tovrina::graphics::frames::TovFramesCollection>;

    // Frames the level's sheets are cut into together, 81,920: the real tile sets of one level hold
    // 73,664 tiles at most, and a frame takes about a kilobyte.
    static constexpr int64_t MAX_FRAMES = int64_t{5} << 14;
    // Pixels of the bordered copies the level keeps, with the image being cut (and its packed copy)
    // while it is cut: 50,331,648, 192 MiB. A real level over two sheets of 36,408 tiles and a third
    // takes 44.5 million at most, while it cuts its second sheet.
    static constexpr int64_t MAX_PIXELS = int64_t{3} << 24;

    // The frames of the tile set's sheet at this image path. A missing image, or one that does not
    // decode, gives null (the tile maps over it draw nothing) and the trace output says which image
    // and why, once per image; so does an image collection, which has no sheet, once per tile set.
    // Past either bound: "Level of <n> tile maps cuts more than MAX_FRAMES tiles from its sheets" or
    // "Level of <n> tile maps takes more than MAX_PIXELS pixels of tile sheets", n counting the tile
    // map being built.
    FramesPtr framesOf(const std::string& imagePath, const tovrina::addons::editors::tiled::TiledTileSet& tileset,
                       int32_t tileMaps);

private:
    std::map<std::string, FramesPtr> cut_;
    std::set<std::string> reported_;
    int64_t frames_ = 0;
    int64_t pixels_ = 0;

    void report(const std::string& imagePath, const std::string& why);
};

}  // namespace tessik
