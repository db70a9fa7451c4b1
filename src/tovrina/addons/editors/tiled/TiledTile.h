#pragma once

#include <cstdint>

namespace tovrina::addons::editors::tiled {

// One global tile id decoded: bits 31, 30 and 29 flag a horizontal, vertical and diagonal flip; the
// other 29 bits are the id. A diagonal flip turns into a rotation with at most one mirror left.
class TiledTile {
public:
    static constexpr int32_t FLIPPED_HORIZONTAL = static_cast<int32_t>(0x80000000u);
    static constexpr int32_t FLIPPED_VERTICAL = 0x40000000;
    static constexpr int32_t FLIPPED_DIAGONAL = 0x20000000;
    static constexpr int32_t ROTATE_0 = 0;
    static constexpr int32_t ROTATE_90 = 1;
    static constexpr int32_t ROTATE_270 = 2;

    int32_t tileID = 0;     // the id as stored, flags included
    int32_t tilesetID = 0;  // the id without its flags
    bool isFlipHorizontally = false;
    bool isFlipVertically = false;
    // One of the three ROTATE_ constants, in a byte: a layer keeps a decoded tile for every cell, and
    // a whole word would make each four bytes larger.
    int8_t rotate = ROTATE_0;

    explicit TiledTile(int32_t gid);

    int32_t resolveTilesetID() const { return tileID & 0x1FFFFFFF; }
    // Sets the flags and the rotation from tileID; leaves alone what a row of the table does not set.
    void resolveFlipAndRotation();
};

}  // namespace tovrina::addons::editors::tiled
