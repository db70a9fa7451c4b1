#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tile/TovTilemap.h"

using tovrina::math::TovPoint;
using tovrina::tile::TovTilemap;

namespace {

constexpr int kSize = 256;

// 256 x 256 cells of 16 pixels: tile 0 open, tile 1 a wall.
std::shared_ptr<TovTilemap> mapOf(const std::vector<int32_t>& cells) {
    auto sheet = std::make_shared<platform::display::BitmapData>(32, 16, true, 0xFF808080u);
    auto map = TovTilemap::create();
    map->loadMapFromArray(cells, kSize, kSize, sheet, 16, 16);
    return map;
}

// A perfect maze (one way between any two places), dug by a depth-first walk with a fixed seed:
// rooms on the odd cells, walls between them and round the edge. Its paths wind through the whole map.
std::vector<int32_t> maze() {
    std::vector<int32_t> cells(kSize * kSize, 1);
    const int rooms = (kSize - 1) / 2;
    std::vector<bool> dug(rooms * rooms, false);
    std::vector<int> stack{0};
    dug[0] = true;
    cells[1 * kSize + 1] = 0;
    uint32_t seed = 2024;
    const int dx[4] = {1, 0, -1, 0};
    const int dy[4] = {0, 1, 0, -1};
    while (!stack.empty()) {
        int room = stack.back();
        int rx = room % rooms, ry = room / rooms;
        int choices[4], n = 0;
        for (int d = 0; d < 4; ++d) {
            int nx = rx + dx[d], ny = ry + dy[d];
            if (nx >= 0 && ny >= 0 && nx < rooms && ny < rooms && !dug[ny * rooms + nx]) choices[n++] = d;
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        seed = seed * 1103515245u + 12345u;
        int d = choices[(seed >> 16) % static_cast<uint32_t>(n)];
        int nx = rx + dx[d], ny = ry + dy[d];
        dug[ny * rooms + nx] = true;
        cells[(2 * ry + 1 + dy[d]) * kSize + 2 * rx + 1 + dx[d]] = 0;
        cells[(2 * ny + 1) * kSize + 2 * nx + 1] = 0;
        stack.push_back(ny * rooms + nx);
    }
    return cells;
}

// One corner to the other, again and again on one map: the search's memory is the map's own and is
// kept between queries, so only the path's points are made anew.
void findAcross(benchmark::State& state, const std::vector<int32_t>& cells, int32_t diagonalPolicy) {
    tovrina::TovG::initStatics();
    tovrina::TovG::renderTile = true;
    auto map = mapOf(cells);
    const double far = (kSize - 3) * 16 + 8;  // the last room of the maze
    size_t points = 0;
    for (auto _ : state) {
        TovPoint start(24, 24);
        TovPoint end(far, far);
        auto path = map->findPath(start, end, true, false, diagonalPolicy);
        if (!path) {
            state.SkipWithError("no path");
            break;
        }
        points = path->size();
        for (auto& p : *path) p->put();
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * kSize * kSize);  // cells flooded per second
    map->destroy();
    tovrina::TovG::destroyStatics();
}

void BM_FindPathOpen256(benchmark::State& state) { findAcross(state, std::vector<int32_t>(kSize * kSize, 0), 2); }
BENCHMARK(BM_FindPathOpen256)->Unit(benchmark::kMillisecond);

void BM_FindPathMaze256(benchmark::State& state) { findAcross(state, maze(), 2); }
BENCHMARK(BM_FindPathMaze256)->Unit(benchmark::kMillisecond);

}  // namespace
