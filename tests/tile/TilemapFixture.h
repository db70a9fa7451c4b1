#pragma once
// Tile maps on fresh engine statics (tile render path), with tile sheets made on the spot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "tovrina/TovG.h"
#include "tovrina/tile/TovTilemap.h"

namespace tilemaps {

using tovrina::tile::TovTilemap;

// A sheet of `count` tiles of size × size in one row; tile k is filled with colour 0xFF0000k0 + k.
inline std::shared_ptr<platform::display::BitmapData> sheet(int count, int size = 16) {
    auto b = std::make_shared<platform::display::BitmapData>(count * size, size, true, 0);
    for (int k = 0; k < count; ++k)
        b->fillRect(platform::geom::Rectangle(k * size, 0, size, size),
                    0xFF000000u | static_cast<uint32_t>(k * 16 + k));
    return b;
}

// A map of 16-pixel tiles from a sheet of `frames` tiles.
inline std::shared_ptr<TovTilemap> load(const std::vector<int32_t>& data, int width, int height, int frames = 6,
                                        int startingIndex = 0, int drawIndex = 1, int collideIndex = 1) {
    auto map = TovTilemap::create();
    map->loadMapFromArray(data, width, height, sheet(frames), 16, 16, std::nullopt, startingIndex, drawIndex,
                          collideIndex);
    return map;
}

template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "(no error)";
}

class Statics : public ::testing::Test {
protected:
    void SetUp() override {
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
        tovrina::TovG::renderBlit = false;
    }
    void TearDown() override { tovrina::TovG::destroyStatics(); }
};

}  // namespace tilemaps
