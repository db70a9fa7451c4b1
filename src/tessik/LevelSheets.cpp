#include "tessik/LevelSheets.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/util/SheetGrid.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovBitmapDataUtil.h"

namespace tessik {

using tovrina::TovG;
using tovrina::util::SheetGrid;

namespace {

// The spacing and the extruded border the copy puts around every tile, in pixels.
constexpr int32_t kSpacing = 2;
constexpr int32_t kBorder = 2;

}  // namespace

void LevelSheets::report(const std::string& key, const std::string& why) {
    if (reported_.insert(key).second) runtime::trace("LevelSheets.cpp", __LINE__, runtime::traceSafe(why));
}

LevelSheets::FramesPtr LevelSheets::framesOf(const std::string& imagePath,
                                             const tovrina::addons::editors::tiled::TiledTileSet& tileset,
                                             LevelBudget& budget) {
    const int32_t tileWidth = tileset.tileWidth, tileHeight = tileset.tileHeight;
    const int32_t margin = std::max(tileset.margin, 0), spacing = std::max(tileset.spacing, 0);
    const std::string key = imagePath + " " + std::to_string(tileWidth) + "x" + std::to_string(tileHeight) +
                            " margin " + std::to_string(margin) + " spacing " + std::to_string(spacing);
    if (auto it = cut_.find(key); it != cut_.end()) return it->second;
    FramesPtr& frames = cut_[key];  // stays null when the sheet cannot be cut
    const std::string setName = tileset.name.value_or("");

    // An image collection has no sheet: each of its tiles is an image of its own.
    if (tileset.tileImagesSources) {
        report(" collection " + setName, "Tile set " + setName +
                                             " is a collection of images: its tiles are not drawn, only tile sets "
                                             "of one sheet are");
        return frames;
    }
    const bool wasCached = TovG::bitmap->get(imagePath) != nullptr;
    auto source = TovG::bitmap->add(imagePath);
    // The asset library answers an image that does not decode (or is over the decoder's bounds) with
    // an empty one.
    if (!source || !source->bitmap || source->bitmap->get_width() <= 0 || source->bitmap->get_height() <= 0) {
        report(imagePath, "Tile sheet " + imagePath +
                              (platform::assets::Assets::exists(imagePath) ? " does not decode" : " is missing") +
                              ": the tiles of tile set " + setName + " are not drawn");
        if (source && !wasCached) TovG::bitmap->removeIfNoUse(source);
        return frames;
    }
    if (tileWidth <= 0 || tileHeight <= 0) {
        report(imagePath, "Tile sheet " + imagePath + " is not cut: tile set " + setName + " gives no tile size");
        if (!wasCached) TovG::bitmap->removeIfNoUse(source);
        return frames;
    }

    // The tiles as the tile set lays them out; a packed sheet keeps its last partial tiles in the copy.
    const int64_t across = SheetGrid::tilesAlong(source->width, tileWidth, margin, spacing);
    const int64_t down = SheetGrid::tilesAlong(source->height, tileHeight, margin, spacing);
    const bool packed = margin == 0 && spacing == 0;
    const double regionWidth =
        packed ? source->width : static_cast<double>(across * (int64_t{tileWidth} + spacing) - spacing);
    const double regionHeight =
        packed ? source->height : static_cast<double>(down * (int64_t{tileHeight} + spacing) - spacing);
    using tovrina::util::TovBitmapDataUtil;
    const int64_t copy = LevelBudget::bitmapBytes(
        TovBitmapDataUtil::sideWithSpacesAndBorders(regionWidth, tileWidth, kSpacing, kBorder, spacing),
        TovBitmapDataUtil::sideWithSpacesAndBorders(regionHeight, tileHeight, kSpacing, kBorder, spacing));
    // The image is held until its copy is made.
    budget.check(LevelBudget::Part::SheetPixels,
                 copy + (wasCached ? 0 : LevelBudget::bitmapBytes(source->width, source->height)));
    budget.charge(LevelBudget::Part::SheetPixels, copy);
    budget.charge(LevelBudget::Part::SheetFrames, across * down * LevelBudget::BYTES_PER_FRAME);

    tovrina::math::TovPoint tileSize(tileWidth, tileHeight), gap(kSpacing, kSpacing), border(kBorder, kBorder);
    tovrina::math::TovPoint tileSpacing(spacing, spacing);
    auto region = tovrina::math::TovRect::get(margin, margin, regionWidth, regionHeight);
    frames = tovrina::graphics::frames::TovTileFrames::fromBitmapAddSpacesAndBorders(
        imagePath, tileSize, &gap, &border, packed ? nullptr : region.get(), &tileSpacing);
    region->put();
    if (!wasCached) TovG::bitmap->removeIfNoUse(source);
    // Learnt now, so that the first frame that draws from the sheet does not pay for it.
    if (frames && frames->parent && frames->parent->bitmap) frames->parent->bitmap->prepareToDraw();
    return frames;
}

}  // namespace tessik
