#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "tovrina/TovSprite.h"

namespace tovrina::graphics::frames {
class TovTileFrames;
}

namespace tovrina::tile {

// A solid, motionless sprite whose picture is a rectangle of randomly chosen tiles from a tile
// sheet, some places left empty: a wall or a patch of ground without a tile map. Its size grows to
// a whole number of tiles when tiles are loaded; the tiles are stamped into its own image.
class TovTileblock : public TovSprite {
public:
    // Holds the tile frames and is stamped onto the block; made by the first load.
    std::shared_ptr<TovSprite> tileSprite;

    static std::shared_ptr<TovTileblock> create(int32_t X, int32_t Y, int32_t Width, int32_t Height);

    // Tiles cut from an image (0 for the width: the image's height, at most its width; 0 for the
    // height: the width, at most the image's height). Each place stays empty with the chance
    // empties / (tiles + empties). A graphic the cache cannot resolve changes nothing.
    TovTileblock* loadTiles(const std::optional<graphics::TovGraphicAsset>& tileGraphic, int32_t tileWidth = 0,
                            int32_t tileHeight = 0, int32_t empties = 0);
    // Clears the block (grown to whole tiles) and fills its places from the frames.
    TovTileblock* loadFrames(const std::shared_ptr<graphics::frames::TovTileFrames>& tileFrames, int32_t empties = 0);
    // Stamps one frame (taken modulo the number of frames) over the place; nothing before a load.
    void setTile(int32_t X, int32_t Y, int32_t frame);

    void destroy() override;

protected:
    TovTileblock() = default;
};

}  // namespace tovrina::tile
