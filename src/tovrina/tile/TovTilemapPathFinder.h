#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tovrina/math/TovPoint.h"

namespace tovrina::tile {

class TovBaseTilemap;

// Path search on a tile map's grid: a breadth-first flood from the start cell counting steps (the
// distance field), a walk back from the end cell along falling counts, then optional thinning.
// A cell is a wall when the tile object of its value collides in any direction. The flood's field
// and frontiers are kept between queries, so a search on a map of a given size allocates them once.
class TovTilemapPathFinder {
public:
    using PointList = std::vector<std::shared_ptr<math::TovPoint>>;
    using Field = std::vector<int32_t>;

    // Field values below 0: a wall, an open cell the flood has not reached.
    static constexpr int32_t WALL = -2;
    static constexpr int32_t UNREACHED = -1;
    // The largest grid searched (4,194,304 cells, 2048 × 2048): the field takes four bytes per
    // declared cell, so a map declaring more finds no path rather than asking for gigabytes.
    static constexpr int64_t MAX_CELLS = int64_t{1} << 22;

    // The world points from start to end, the cells' centres in between; null when either point is
    // off the map or on a colliding cell, when the end cannot be reached, or when the grid holds more
    // than MAX_CELLS cells. Weak points are handed
    // back to their pool.
    std::shared_ptr<PointList> findPath(TovBaseTilemap& map, math::TovPoint& start, math::TovPoint& end, bool simplify,
                                        bool raySimplify, int32_t diagonalPolicy);
    // Fills `field` (one entry per cell); false when the start is not a cell of the grid, the grid
    // holds more than MAX_CELLS cells or the flood never came to the end cell.
    bool computePathDistance(const TovBaseTilemap& map, int32_t startIndex, int32_t endIndex, int32_t diagonalPolicy,
                             bool stopOnEnd, Field& field);
    // Appends the centres of the cells from `index` back to the start cell (count 0).
    static void walkPath(TovBaseTilemap& map, const Field& field, int32_t index, PointList& points);
    // Removes (sets to null, handing the point back to its pool) every point between two points on
    // one line, or between two points sharing an x or a y.
    static void simplifyPath(PointList& points);
    // Removes every point that a clear ray from the last turning point makes unnecessary.
    void raySimplifyPath(TovBaseTilemap& map, PointList& points);

private:
    Field _field;
    std::vector<int32_t> _frontier;
    std::vector<int32_t> _nextFrontier;
    math::TovPoint _rayHit;  // where a blocked ray stopped; not read
};

}  // namespace tovrina::tile
