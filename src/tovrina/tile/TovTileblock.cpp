/*
 * Builds a still sprite and fills its image with random tiles. An image is first cut into frames,
 * and these go to a helper sprite that acts as a stamp: it shows one frame at a time and is copied
 * onto the block. The helper is kept after loading, so single places can be restamped later, but
 * not before the first load.
 */
#include "tovrina/tile/TovTileblock.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovSpriteUtil.h"

namespace tovrina::tile {

std::shared_ptr<TovTileblock> TovTileblock::create(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    std::shared_ptr<TovTileblock> block(new TovTileblock());
    block->init(X, Y, std::nullopt);
    // A transparent image of the block's own, never shared with another sprite.
    block->makeGraphic(Width, Height, util::TovColor(0), true);
    block->set_active(false);
    block->set_immovable(true);
    block->set_moves(false);
    return block;
}

TovTileblock* TovTileblock::loadTiles(const std::optional<graphics::TovGraphicAsset>& tileGraphic, int32_t tileWidth,
                                      int32_t tileHeight, int32_t empties) {
    if (!tileGraphic) return this;
    graphics::TovGraphicPtr cached = TovG::bitmap->add(*tileGraphic);
    if (!cached) return this;
    // Square tiles as tall as the image (as wide, for a tall one) unless a size is given.
    if (tileWidth == 0) tileWidth = std::min(cached->height, cached->width);
    // Runs after the width is settled, because it builds on it. A 64 by 16 image gives 16 by 16
    // tiles; with a width of 32 given, the height is still 16.
    if (tileHeight == 0) tileHeight = std::min(tileWidth, cached->height);
    return loadFrames(graphics::frames::TovTileFrames::fromGraphic(cached, math::TovPoint::get(tileWidth, tileHeight)),
                      empties);
}

TovTileblock* TovTileblock::loadFrames(const std::shared_ptr<graphics::frames::TovTileFrames>& tileFrames,
                                       int32_t empties) {
    if (!tileFrames) return this;
    if (!tileSprite) tileSprite = TovSprite::create(0, 0);
    tileSprite->set_frames(tileFrames);
    const int32_t sw = tileFrames->tileSize ? runtime::toInt32(tileFrames->tileSize->get_x()) : 0;
    const int32_t sh = tileFrames->tileSize ? runtime::toInt32(tileFrames->tileSize->get_y()) : 0;
    if (sw <= 0 || sh <= 0) return this;  // tiles of no size fill no place
    // Empties weigh like extra frames in the draw below, without being frames themselves.
    const double total = static_cast<double>(tileSprite->numFrames) + empties;

    // A whole number of tiles, rounded up; loading again starts from a cleared image.
    double width = get_width();
    double height = get_height();
    // With a width of 100 and 16-pixel tiles, 100 / 16 truncates to 6, and one more makes 7 tiles,
    // or 112 pixels. An exact multiple is left as it is.
    if (std::fmod(width, sw) != 0) width = (runtime::toInt32(width / sw) + 1.0) * sw;
    if (std::fmod(height, sh) != 0) height = (runtime::toInt32(height / sh) + 1.0) * sh;
    if (width != get_width() || height != get_height()) {
        makeGraphic(runtime::toInt32(width), runtime::toInt32(height), util::TovColor(0), true);
    } else {
        util::TovSpriteUtil::fill(*this, util::TovColor(0));
    }

    const int32_t columns = runtime::toInt32(width / sw);
    const int32_t rows = runtime::toInt32(height / sh);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // With 3 frames and 1 empty the total is 4, so draws up to 0.25 leave the place empty.
            // With no empties only a draw of exactly 0 does.
            if (!(TovG::random->float_() * total > empties)) continue;
            tileSprite->animation->randomFrame();
            // The new frame has to be drawn into the helper before stamping, or the previous tile
            // would be copied.
            tileSprite->drawFrame();
            stamp(*tileSprite, column * sw, row * sh);
        }
    }
    dirty = true;
    return this;
}

void TovTileblock::setTile(int32_t X, int32_t Y, int32_t frame) {
    // Before the first load there are no tiles to place.
    if (!tileSprite || !tileSprite->animation || !tileSprite->frames || !graphic) return;
    tileSprite->animation->set_frameIndex(frame);
    tileSprite->drawFrame();
    // X and Y count tiles, not pixels: with 16-pixel tiles, place (2, 1) starts at pixel (32, 16).
    stamp(*tileSprite, runtime::toInt32(X * tileSprite->get_width()), runtime::toInt32(Y * tileSprite->get_height()));
    dirty = true;
}

void TovTileblock::destroy() {
    // The helper belongs to the block alone, so it is destroyed here, before the sprite's own
    // cleanup.
    tileSprite = util::TovDestroyUtil::destroy(tileSprite);
    TovSprite::destroy();
}

}  // namespace tovrina::tile
