/*
 * Finds a path over a tile grid by flooding outwards from the start cell and then walking back
 * from the end cell along falling step counts. findPath checks both points, fills the kept
 * distance field through computePathDistance and lets walkPath list the points from end to start.
 * The two simplify passes null out points in that list without moving the others, and the final
 * copy reverses it and skips the nulls. The field and both frontiers are overwritten by each
 * search, so one finder cannot run two searches at once.
 */
#include "tovrina/tile/TovTilemapPathFinder.h"

#include <algorithm>

#include "tovrina/tile/TovBaseTilemap.h"

namespace tovrina::tile {

using math::TovPoint;

namespace {

// The grid's shape and the neighbours of a cell, in the order the flood and the walk try them:
// up, right, down, left, then up-right, down-right, down-left, up-left. A neighbour off the grid
// is -1.
struct Grid {
    int32_t width;
    int32_t height;
    int64_t cells() const { return static_cast<int64_t>(width) * height; }

    // The cell must lie on the grid. On a grid 5 wide and at least 3 high, cell 7 is column 2 of
    // row 1 and yields 2, 8, 12, 6, then 3, 13, 11, 1.
    void neighbours(int32_t c, int32_t (&out)[8]) const {
        int32_t column = c % width;
        int32_t row = c / width;
        bool up = row > 0;
        bool right = column < width - 1;
        bool down = row < height - 1;
        bool left = column > 0;
        out[0] = up ? c - width : -1;
        out[1] = right ? c + 1 : -1;
        out[2] = down ? c + width : -1;
        out[3] = left ? c - 1 : -1;
        out[4] = up && right ? c - width + 1 : -1;
        out[5] = down && right ? c + width + 1 : -1;
        out[6] = down && left ? c + width - 1 : -1;
        out[7] = up && left ? c - width - 1 : -1;
    }
};

// The two orthogonal neighbours (positions in the neighbour list) beside each diagonal one.
constexpr int kBeside[4][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};

bool gridOf(const TovBaseTilemap& map, Grid& grid) {
    // The cell count is taken in 64 bits, so a huge declared size cannot wrap round and pass the
    // limit; below it, every index fits an int32_t.
    grid = {map.widthInTiles, map.heightInTiles};
    return grid.width > 0 && grid.height > 0 && grid.cells() <= TovTilemapPathFinder::MAX_CELLS;
}

bool collides(const TovBaseTilemap& map, int32_t value) {
    // A value without a tile object counts as open.
    const TovTile* tile = map.tileObjectOf(value);
    return tile && tile->allowCollisions != TovObject::NONE;
}

// The point lies on the map's area (NaN does not).
bool onMap(const TovBaseTilemap& map, double x, double y) {
    double dx = x - map.x;
    double dy = y - map.y;
    return dx >= 0 && dx < map.get_width() && dy >= 0 && dy < map.get_height();
}

}  // namespace

std::shared_ptr<TovTilemapPathFinder::PointList> TovTilemapPathFinder::findPath(TovBaseTilemap& map, TovPoint& start,
                                                                                TovPoint& end, bool simplify,
                                                                                bool raySimplify,
                                                                                int32_t diagonalPolicy) {
    // Read both points before any is handed back: a weak point may be taken again from the pool by
    // the walk below.
    double startX = start.get_x();
    double startY = start.get_y();
    double endX = end.get_x();
    double endY = end.get_y();
    Grid grid{};
    // The grid index of a point off the map would be some other cell, or none: no path there.
    if (!gridOf(map, grid) || !onMap(map, startX, startY) || !onMap(map, endX, endY)) {
        // This exit comes before getTileIndexByCoords receives the points, so they are handed back
        // here.
        start.putWeak();
        end.putWeak();
        return nullptr;
    }
    int32_t startIndex = map.getTileIndexByCoords(start);
    int32_t endIndex = map.getTileIndexByCoords(end);
    if (startIndex < 0 || startIndex >= grid.cells() || endIndex < 0 || endIndex >= grid.cells()) return nullptr;
    // The start has to be tested here, because the flood overwrites its cell with 0 even if it was
    // a wall. A colliding end could not be reached anyway, and refusing it now saves the flood.
    if (collides(map, map.valueAt(startIndex)) || collides(map, map.valueAt(endIndex))) return nullptr;
    if (!computePathDistance(map, startIndex, endIndex, diagonalPolicy, true, _field)) return nullptr;

    PointList points;
    walkPath(map, _field, endIndex, points);
    // The list runs backwards, so its back is the start and its front the end. Both cell centres
    // give way to the exact points asked for; when both share a cell, the single point ends up at
    // the end position.
    points.back()->set(startX, startY);
    points.front()->set(endX, endY);
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(map, points);

    auto path = std::make_shared<PointList>();
    path->reserve(points.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it) path->push_back(std::move(*it));
    return path;
}

// Each round marks the cells one step further out, so the first count a cell gets is its lowest.
// On an open row of three cells starting at cell 0 the field becomes 0, 1, 2. If endIndex is not a
// cell, everything reachable is filled and the result is false.
bool TovTilemapPathFinder::computePathDistance(const TovBaseTilemap& map, int32_t startIndex, int32_t endIndex,
                                               int32_t diagonalPolicy, bool stopOnEnd, Field& field) {
    Grid grid{};
    if (!gridOf(map, grid) || startIndex < 0 || startIndex >= grid.cells()) return false;
    auto cells = static_cast<size_t>(grid.cells());
    field.resize(cells);
    // Cells come in runs of one value (empty ones most of all): a value's tile is asked for once a run.
    int32_t runValue = map.valueAt(0);
    bool runWall = collides(map, runValue);
    for (size_t i = 0; i < cells; ++i) {
        const int32_t value = map.valueAt(static_cast<int64_t>(i));
        if (value != runValue) {
            runValue = value;
            runWall = collides(map, value);
        }
        field[i] = runWall ? WALL : UNREACHED;
    }
    // Set after the wall pass, which would otherwise overwrite it; being no longer UNREACHED, the
    // start is not entered again.
    field[static_cast<size_t>(startIndex)] = 0;

    _frontier.clear();
    _frontier.push_back(startIndex);
    bool foundEnd = false;
    int32_t distance = 1;
    int32_t around[8];
    while (!_frontier.empty()) {
        _nextFrontier.clear();
        for (int32_t c : _frontier) {
            // The end is noticed when it is expanded, one round after it was marked, so its count
            // is already in the field.
            if (c == endIndex) {
                foundEnd = true;
                if (stopOnEnd) {
                    // The break leaves only the inner loop; the emptied list, once swapped in,
                    // ends the outer one. Cells further away stay UNREACHED.
                    _nextFrontier.clear();
                    break;
                }
            }
            grid.neighbours(c, around);
            // Policy 0 allows orthogonal steps only, 2 also allows diagonals with no wall beside
            // them, and other values allow every diagonal.
            int tried = diagonalPolicy == 0 ? 4 : 8;
            for (int k = 0; k < tried; ++k) {
                int32_t n = around[k];
                if (n < 0) continue;
                // By default a diagonal step may not cut past a wall beside it.
                if (k >= 4 && diagonalPolicy == 2) {
                    // A diagonal neighbour on the grid implies that both cells beside it are on
                    // the grid too, so these indexes are not -1. Only WALL is below UNREACHED.
                    const int* beside = kBeside[k - 4];
                    if (field[static_cast<size_t>(around[beside[0]])] < UNREACHED ||
                        field[static_cast<size_t>(around[beside[1]])] < UNREACHED)
                        continue;
                }
                // Skips walls and cells already counted, so a cell enters the frontier at most
                // once.
                if (field[static_cast<size_t>(n)] != UNREACHED) continue;
                field[static_cast<size_t>(n)] = distance;
                _nextFrontier.push_back(n);
            }
        }
        // New cells go to a second list because growing the one being iterated would invalidate
        // the loop. Swapping keeps the memory of both.
        std::swap(_frontier, _nextFrontier);
        distance += 1;
    }
    return foundEnd;
}

void TovTilemapPathFinder::walkPath(TovBaseTilemap& map, const Field& field, int32_t index, PointList& points) {
    Grid grid{};
    bool onGrid = gridOf(map, grid);
    // An index outside the field reads as 0, which ends the walk after one point.
    auto valueOf = [&field](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < field.size() ? field[static_cast<size_t>(i)] : 0;
    };
    int32_t around[8];
    // The counts fall at every step, so the walk ends.
    for (;;) {
        points.push_back(map.getTileCoordsByIndex(index));
        int32_t value = valueOf(index);
        if (value == 0 || !onGrid || index < 0 || index >= grid.cells()) return;
        grid.neighbours(index, around);
        int32_t next = -1;
        for (int32_t n : around) {
            if (n < 0 || static_cast<size_t>(n) >= field.size()) continue;
            int32_t v = field[static_cast<size_t>(n)];
            // The test for 0 or more keeps walls and unreached cells out, since their negative
            // marks are also below the count. The first lower neighbour is taken, so orthogonal
            // steps win over diagonal ones.
            if (v >= 0 && v < value) {
                next = n;
                break;
            }
        }
        if (next < 0) return;
        index = next;
    }
}

// The first and last points are outside the loop's range and always stay. After a removal, last
// remains the latest kept point, so a long run shrinks to its ends: (8,8), (24,8), (40,8) loses
// its middle point.
void TovTilemapPathFinder::simplifyPath(PointList& points) {
    if (points.size() < 3) return;
    TovPoint* last = points[0].get();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        TovPoint* node = points[i].get();
        TovPoint* next = points[i + 1].get();
        if (!last || !node || !next) {
            last = node ? node : last;
            continue;
        }
        double lx = last->get_x(), ly = last->get_y();
        double nx = node->get_x(), ny = node->get_y();
        double mx = next->get_x(), my = next->get_y();
        if (lx == mx || ly == my || (nx - lx) / (ny - ly) == (nx - mx) / (ny - my)) {
            points[i]->put();
            points[i] = nullptr;
        } else {
            last = node;
        }
    }
}

// Drops a point once the source can see the one after it. For A, B, C, D where A sees B and C but
// not D, the clear ray to C removes B, the blocked ray to D makes C the source, and A, C, D
// remain.
void TovTilemapPathFinder::raySimplifyPath(TovBaseTilemap& map, PointList& points) {
    if (points.empty() || !points[0]) return;
    TovPoint* source = points[0].get();
    size_t previous = 0;
    bool hasPrevious = false;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!points[i]) continue;
        if (map.ray(*source, *points[i], &_rayHit, 1)) {
            if (hasPrevious) {
                points[previous]->put();
                points[previous] = nullptr;
            }
        } else {
            source = hasPrevious ? points[previous].get() : points[0].get();
        }
        previous = i;
        hasPrevious = true;
    }
}

}  // namespace tovrina::tile
