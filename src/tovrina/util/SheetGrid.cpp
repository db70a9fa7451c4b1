/*
 * Counts and places equal tiles along a sheet's sides, clamping odd sizes instead of failing.
 */
#include "tovrina/util/SheetGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tovrina::util {

namespace {
double atLeastZero(double v) { return v > 0 ? v : 0; }  // NaN counts as 0 too
}  // namespace

int32_t SheetGrid::tilesAlong(double side, double tile, double margin, double spacing) {
    // Written negated so that NaN is refused too.
    if (!(tile > 0)) return 0;
    const double between = atLeastZero(spacing);
    // The last tile needs no gap after it, hence the added spacing: side 100, tile 16, margin and
    // spacing 2 give 100 / 18, so 5.
    const double tiles = std::floor((side - atLeastZero(margin) + between) / (tile + between));
    if (!(tiles > 0)) return 0;
    // Clamped before the cast, which is undefined for out-of-range doubles.
    return tiles >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(tiles);
}

int32_t SheetGrid::tileCount(int64_t across, int64_t down) {
    if (across <= 0 || down <= 0) return 0;
    // Each side is at most INT32_MAX, so the product fits in 64 bits.
    return static_cast<int32_t>(
        std::min<int64_t>(std::min<int64_t>(across, INT32_MAX) * std::min<int64_t>(down, INT32_MAX), INT32_MAX));
}

double SheetGrid::tileStart(int64_t index, double tile, double margin, double spacing) {
    return atLeastZero(margin) + static_cast<double>(index) * (tile + atLeastZero(spacing));
}

}  // namespace tovrina::util
