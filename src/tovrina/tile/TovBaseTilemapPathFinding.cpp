// Path finding of TovBaseTilemap: each operation hands the map to its path finder.
#include "tovrina/tile/TovBaseTilemap.h"
#include "tovrina/tile/TovTilemapPathFinder.h"

namespace tovrina::tile {

namespace {

// Takes the map's own pointer by reference, so the finder made on first use is stored there and
// its memory serves later searches.
TovTilemapPathFinder& finder(std::shared_ptr<TovTilemapPathFinder>& kept) {
    if (!kept) kept = std::make_shared<TovTilemapPathFinder>();
    return *kept;
}

}  // namespace

std::shared_ptr<TovBaseTilemap::PointList> TovBaseTilemap::findPath(math::TovPoint& start, math::TovPoint& end,
                                                                    bool simplify, bool raySimplify,
                                                                    int32_t diagonalPolicy) {
    return finder(_pathFinder).findPath(*this, start, end, simplify, raySimplify, diagonalPolicy);
}

TovBaseTilemap::Data TovBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex, int32_t diagonalPolicy,
                                                         bool stopOnEnd) {
    // Each call gets a list of its own, so a distance field handed out earlier is not overwritten.
    // When the search reports failure, the list is dropped and null returned.
    auto field = std::make_shared<std::vector<int32_t>>();
    if (!finder(_pathFinder).computePathDistance(*this, startIndex, endIndex, diagonalPolicy, stopOnEnd, *field))
        return nullptr;
    return field;
}

void TovBaseTilemap::walkPath(const std::vector<int32_t>& data, int32_t startIndex, PointList& points) {
    // Needs only the map and the given distances, so no finder is made for it.
    TovTilemapPathFinder::walkPath(*this, data, startIndex, points);
}

void TovBaseTilemap::simplifyPath(PointList& points) { TovTilemapPathFinder::simplifyPath(points); }

// Unlike simplifyPath, this one needs the map as well as the points, and the kept finder.
void TovBaseTilemap::raySimplifyPath(PointList& points) { finder(_pathFinder).raySimplifyPath(*this, points); }

}  // namespace tovrina::tile
