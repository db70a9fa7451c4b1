#include "tessik/LevelSheets.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

namespace tessik {

using tovrina::TovG;

namespace {

// The spacing and the extruded border the copy puts around every tile, in pixels.
constexpr int32_t kSpacing = 2;
constexpr int32_t kBorder = 2;

// Tiles along one side of a sheet laid out with a margin and spacing; the far margin may be missing.
int64_t tilesAlong(int64_t side, int64_t tile, int64_t margin, int64_t spacing) {
    return std::max<int64_t>(0, (side - margin + spacing) / (tile + spacing));
}

// One side of the bordered copy of `tiles` tiles of `tile` pixels from an image side of `side`.
int64_t borderedSide(int64_t side, int64_t tiles) {
    return std::max<int64_t>(0, (tiles - 1) * kSpacing + side + 2 * kBorder * tiles);
}

}  // namespace

void LevelSheets::report(const std::string& imagePath, const std::string& why) {
    if (reported_.insert(imagePath).second)
        runtime::trace("LevelSheets.cpp", __LINE__, "Tile sheet " + imagePath + " " + why);
}

LevelSheets::FramesPtr LevelSheets::framesOf(const std::string& imagePath,
                                             const tovrina::addons::editors::tiled::TiledTileSet& tileset,
                                             int32_t tileMaps) {
    const int32_t tileWidth = tileset.tileWidth, tileHeight = tileset.tileHeight;
    const std::string key = imagePath + " " + std::to_string(tileWidth) + "x" + std::to_string(tileHeight) +
                            " margin " + std::to_string(tileset.margin) + " spacing " + std::to_string(tileset.spacing);
    if (auto it = cut_.find(key); it != cut_.end()) return it->second;
    FramesPtr& frames = cut_[key];  // stays null when the sheet cannot be cut

    // An image collection has no sheet: each of its tiles is an image of its own.
    if (tileset.tileImagesSources) {
        if (reported_.insert(" collection " + tileset.name.value_or("")).second) {
            runtime::trace("LevelSheets.cpp", __LINE__,
                           "Tile set " + tileset.name.value_or("") +
                               " is a collection of images: its tiles are not drawn, only tile sets of one sheet are");
        }
        return frames;
    }
    const bool wasCached = TovG::bitmap->get(imagePath) != nullptr;
    auto source = TovG::bitmap->add(imagePath);
    if (!source || !source->bitmap) {
        report(imagePath, platform::assets::Assets::exists(imagePath)
                              ? "does not decode: the tiles of tile set " + tileset.name.value_or("") + " are not drawn"
                              : "is missing: the tiles of tile set " + tileset.name.value_or("") + " are not drawn");
        return frames;
    }
    if (tileWidth <= 0 || tileHeight <= 0) {
        report(imagePath, "is not cut: tile set " + tileset.name.value_or("") + " gives no tile size");
        if (!wasCached) TovG::bitmap->removeIfNoUse(source);
        return frames;
    }

    // A negative margin or spacing counts as none, as the map reader counts the set's tiles.
    const int64_t margin = std::max(tileset.margin, 0), spacing = std::max(tileset.spacing, 0);
    const int64_t across = tilesAlong(source->width, tileWidth, margin, spacing);
    const int64_t down = tilesAlong(source->height, tileHeight, margin, spacing);
    const bool packed = margin == 0 && spacing == 0;
    // A packed sheet is bordered whole (its last partial tiles included, as ever); another is first
    // copied into a packed one of its whole tiles.
    const int64_t width = packed ? source->width : across * tileWidth;
    const int64_t height = packed ? source->height : down * tileHeight;
    // The copies the level keeps, with the image being cut and its packed copy while it is cut.
    const int64_t pixels = borderedSide(width, width / tileWidth) * borderedSide(height, height / tileHeight);
    const int64_t cutting = int64_t{source->width} * source->height + (packed ? 0 : width * height);
    if (pixels_ + pixels + cutting > MAX_PIXELS) {
        throw runtime::Error("Level of " + std::to_string(tileMaps) + " tile maps takes more than " +
                             std::to_string(MAX_PIXELS) + " pixels of tile sheets");
    }
    if (frames_ + across * down > MAX_FRAMES) {
        throw runtime::Error("Level of " + std::to_string(tileMaps) + " tile maps cuts more than " +
                             std::to_string(MAX_FRAMES) + " tiles from its sheets");
    }
    frames_ += across * down;
    pixels_ += pixels;

    tovrina::math::TovPoint tileSize(tileWidth, tileHeight), gap(kSpacing, kSpacing), border(kBorder, kBorder);
    if (packed) {
        frames =
            tovrina::graphics::frames::TovTileFrames::fromBitmapAddSpacesAndBorders(imagePath, tileSize, &gap, &border);
    } else {
        auto tight =
            std::make_shared<platform::display::BitmapData>(static_cast<int>(width), static_cast<int>(height), true, 0);
        platform::geom::Rectangle from(0, 0, tileWidth, tileHeight);
        platform::geom::Point to;
        for (int64_t row = 0; row < down; ++row) {
            for (int64_t column = 0; column < across; ++column) {
                from.x = static_cast<double>(margin + column * (tileWidth + spacing));
                from.y = static_cast<double>(margin + row * (tileHeight + spacing));
                to.setTo(static_cast<double>(column * tileWidth), static_cast<double>(row * tileHeight));
                tight->copyPixels(*source->bitmap, from, to);
            }
        }
        auto tightGraphic = TovG::bitmap->add(tight, false, key);
        frames = tovrina::graphics::frames::TovTileFrames::fromBitmapAddSpacesAndBorders(tightGraphic, tileSize, &gap,
                                                                                         &border);
        TovG::bitmap->removeIfNoUse(tightGraphic);
    }
    if (!wasCached) TovG::bitmap->removeIfNoUse(source);
    // Learnt now, so that the first frame that draws from the sheet does not pay for it.
    if (frames && frames->parent && frames->parent->bitmap) frames->parent->bitmap->prepareToDraw();
    return frames;
}

}  // namespace tessik
