// Shared by the engine graphics tests: fresh engine statics on the tile render path for every test,
// and a sheet whose pixels name their own position.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"

class EngineGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
    }
    void TearDown() override { tovrina::TovG::destroyStatics(); }

public:
    // Pixel (x, y) is 0xFF00xxyy, so a moved, mirrored or turned pixel shows where it came from.
    static std::shared_ptr<platform::display::BitmapData> sheet(int w, int h) {
        auto b = std::make_shared<platform::display::BitmapData>(w, h, true, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y));
        return b;
    }
};
