#pragma once
// A running game (see HeadlessGame.h) whose current state tests fill with sprites, then draw with
// one platform frame and read back from the 480x512 stage picture (2 window pixels per logical one).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/input/mouse/TovMouse.h"

namespace testsupport {

struct SpriteScene : HeadlessGame {
    // The software cursor would cover the top-left corner of every picture.
    void SetUp() override {
        HeadlessGame::SetUp();
        tovrina::TovG::mouse->set_visible(false);
    }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> member) {
        tovrina::TovG::get_state()->add(member);
        return member;
    }
    // One platform frame: one step, one drawing pass, the picture composited.
    void frame() { hb->step(); }
    uint32_t pixel(int x, int y) const { return hb->pixel(x, y); }
    int drawCalls() const { return tovrina::graphics::tile::TovTilesheet::_DRAWCALLS; }
    static const std::shared_ptr<tovrina::TovCamera>& camera() { return tovrina::TovG::camera; }

    // An opaque image whose pixel (x, y) is 0xFF00xxyy, so a moved, mirrored or turned pixel shows
    // where it came from.
    static std::shared_ptr<platform::display::BitmapData> numbered(int w, int h) {
        auto b = std::make_shared<platform::display::BitmapData>(w, h, true, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y));
        return b;
    }
};

}  // namespace testsupport
