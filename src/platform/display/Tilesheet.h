/*
 * Ties a bitmap to the flag constants used for tile drawing. Ownership of the bitmap is shared, so
 * it lives at least as long as the tilesheet.
 */
#pragma once

#include <memory>

#include "platform/display/BitmapData.h"

namespace platform::display {

// A handle over a bitmap for Graphics::drawTiles, with the flag words of the tile records.
class Tilesheet {
public:
    // Each flag is a separate bit, so they combine with bitwise or: TILE_SCALE | TILE_ALPHA is
    // 0x09.
    static constexpr int TILE_SCALE = 0x01;
    static constexpr int TILE_ROTATION = 0x02;
    static constexpr int TILE_RGB = 0x04;
    static constexpr int TILE_ALPHA = 0x08;
    static constexpr int TILE_TRANS_2x2 = 0x10;
    static constexpr int TILE_RECT = 0x20;
    static constexpr int TILE_ORIGIN = 0x40;
    // The blend flags start at bit 16, clear of those above. Normal is zero, so it shows only as
    // the absence of the other blend bits.
    static constexpr int TILE_BLEND_NORMAL = 0x00000000;
    static constexpr int TILE_BLEND_ADD = 0x00010000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x00020000;
    static constexpr int TILE_BLEND_SCREEN = 0x00040000;
    static constexpr int TILE_BLEND_SUBTRACT = 0x00080000;

    explicit Tilesheet(std::shared_ptr<BitmapData> image) : image_(std::move(image)) {}
    virtual ~Tilesheet() = default;

    const std::shared_ptr<BitmapData>& get_bitmap() const { return image_; }

private:
    std::shared_ptr<BitmapData> image_;
};

}  // namespace platform::display
