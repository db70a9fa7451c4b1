#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tessik {

// What one level takes in memory, as one budget: every part of a load charges it with the bytes it
// takes before it takes them, and the level is refused as a whole past one limit. A map file of a
// few kilobytes chooses how many tile maps, cells, tiles, tile indices and sheet pixels its level
// asks for, and each is cheap alone; only their sum says what the level costs.
//
// The bytes a part charges are what it holds on the heap, measured on this build (the tests keep
// the figures honest: a level's live heap grows by no more than its charges).
class LevelBudget {
public:
    // 512 MiB.
    static constexpr int64_t LIMIT = int64_t{512} << 20;

    enum class Part {
        Document,     // the map's parsed text, kept as long as its layers are
        Cells,        // the ids a layer decodes, and each tile map's grid of them
        TileMaps,     // each tile map with what it holds whatever its size
        TileIndices,  // each tile map's slots of tile indices, one page pointer per 64
        TileObjects,  // the tile objects of the tiles the cells hold, with their pages of slots
        SheetPixels,  // the bordered copies of the sheets, and each image while it is cut
        SheetFrames,  // the frames cut from the copies
        Drawing,      // the quads a frame draws from each tile map, kept by the camera and its canvas
    };
    static constexpr size_t kParts = 8;

    // A tile map with its points, buffers, listener and group slots, and its share of its layer.
    static constexpr int64_t BYTES_PER_TILE_MAP = 6 << 10;
    // A tile object (a collision object with its points) and its slot in a page.
    static constexpr int64_t BYTES_PER_TILE_OBJECT = 1152;
    // A frame of a bordered grid, with its rectangles, points and place in the grid's list.
    static constexpr int64_t BYTES_PER_FRAME = 800;
    // A drawn cell's quad: 14 numbers in the camera's batch and again in its canvas, each list keeping
    // up to twice what it holds.
    static constexpr int64_t BYTES_PER_DRAWN_CELL = 4 * 14 * 8;

    static const char* nameOf(Part part);
    // The heap a bitmap of width × height takes with what drawing from it keeps (its opacity map).
    static int64_t bitmapBytes(int64_t width, int64_t height);

    // Adds `bytes` to the part. Past LIMIT it charges nothing and raises "Level takes more than 512
    // MiB: its <part> would bring it to <n> MiB (<what each part holds>)".
    void charge(Part part, int64_t bytes);
    // The same test for `bytes` held only while one step lasts (an image being cut); charges nothing.
    void check(Part part, int64_t bytes) const;

    int64_t total() const { return total_; }
    int64_t of(Part part) const { return held_[static_cast<size_t>(part)]; }

private:
    std::array<int64_t, kParts> held_{};
    int64_t total_ = 0;
};

}  // namespace tessik
