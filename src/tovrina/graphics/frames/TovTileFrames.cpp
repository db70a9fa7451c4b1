/*
 * Cuts graphics and frames into grids of equal tiles, regroups existing frames as a grid, and
 * packs several grids into one new sheet. The cutting paths first ask findFrame for a matching
 * grid on the graphic; without one they create a grid, fill in its fields and let eachCell walk
 * the cells. equals decides a match from atlas frame, region, tile size, spacing and border, so
 * those fields must hold what a later lookup will compare. Points and rectangles are pooled and
 * belong to the grid holding them until destroy puts them back, which is why values taken from
 * another grid or a caller's reference are copied.
 */
#include "tovrina/graphics/frames/TovTileFrames.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/util/SheetGrid.h"
#include "tovrina/graphics/frames/TovFrameCollectionType.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovBitmapDataUtil.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;
using util::SheetGrid;
using util::TovDestroyUtil;

namespace {
// A tile of no size makes one cell of the whole extent.
int gridCount(double size, double spacing, double extent) {
    // Answered before the division into tiles, since a zero size has no count of its own.
    if (size == 0) return 1;
    return SheetGrid::tilesAlong(extent, size, 0, spacing);
}

// Calls `cell` with the top-left corner of every whole cell of `size` a grid over width x height
// holds, row by row, cells `spacing` apart; sets the grid's rows and columns.
template <class Cell>
void eachCell(TovTileFrames& grid, double width, double height, const TovPoint& size, const TovPoint& spacing,
              Cell cell) {
    // The start of cell 1 is the step from one cell to the next. Tiles of 16 with spacing 2 step
    // by 18, so a width of 70 holds four, at 0, 18, 36 and 54, the last ending exactly at 70.
    const double spacedWidth = SheetGrid::tileStart(1, size.get_x(), 0, spacing.get_x());
    const double spacedHeight = SheetGrid::tileStart(1, size.get_y(), 0, spacing.get_y());
    const int rows = gridCount(size.get_y(), spacing.get_y(), height);
    const int cols = gridCount(size.get_x(), spacing.get_x(), width);
    // Rows form the outer loop because getByTilePosition computes its index from row-by-row
    // storage.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) cell(i * spacedWidth, j * spacedHeight);
    // Set here for both the caller's lookups by position and addBorder, which copies the counts
    // instead of counting again.
    grid.numRows = rows;
    grid.numCols = cols;
}
}  // namespace

// The constructor is protected, so std::make_shared cannot reach it and the object is made with
// new.
std::shared_ptr<TovTileFrames> TovTileFrames::create(TovGraphic* parent, std::shared_ptr<TovPoint> border) {
    std::shared_ptr<TovTileFrames> c(new TovTileFrames());
    c->init(parent, TovFrameCollectionType::tiles(), std::move(border));
    return c;
}

// On a hit the existing grid is returned and the arguments are left untouched; only a newly made
// grid takes them over.
std::shared_ptr<TovTileFrames> TovTileFrames::fromGraphic(const TovGraphicPtr& graphic,
                                                          std::shared_ptr<TovPoint> tileSize,
                                                          std::shared_ptr<TovRect> region,
                                                          std::shared_ptr<TovPoint> tileSpacing) {
    if (!graphic || !tileSize) return nullptr;
    // No atlas frame and no border are passed, so only a grid cut straight from the graphic with a
    // zero border can match. A null region stands for the whole image.
    auto found = findFrame(*graphic, *tileSize, region.get(), nullptr, tileSpacing.get(), nullptr);
    if (found) return found;
    if (!region) {
        region = TovRect::get(0, 0, graphic->width, graphic->height);
    } else {
        // A zero width or height means "up to the graphic's edge": x = 10 on a graphic 100 wide
        // gives 90. This is written into the caller's own rectangle, which the grid then keeps.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    if (!tileSpacing) tileSpacing = TovPoint::get(0, 0);
    auto grid = create(graphic.get());
    grid->region = region;
    grid->atlasFrame = nullptr;
    grid->tileSize = tileSize;
    grid->tileSpacing = tileSpacing;
    // The grid's fields point to these same objects, so flooring here also floors what later
    // lookups compare. It has to come before eachCell, which counts and places the cells from
    // these values.
    region->floor();
    tileSpacing->floor();
    tileSize->floor();
    eachCell(*grid, region->width, region->height, *tileSize, *tileSpacing, [&](double x, double y) {
        // eachCell counts from 0,0, so the region's corner is added to get a position in the
        // graphic.
        grid->addSpriteSheetFrame(TovRect::get(region->x + x, region->y + y, tileSize->get_x(), tileSize->get_y()));
    });
    return grid;
}

std::shared_ptr<TovTileFrames> TovTileFrames::fromRectangle(const TovGraphicAsset& source,
                                                            std::shared_ptr<TovPoint> tileSize,
                                                            std::shared_ptr<TovRect> region,
                                                            std::shared_ptr<TovPoint> tileSpacing) {
    auto graphic = TovG::bitmap->add(source);
    if (!graphic) return nullptr;
    return fromGraphic(graphic, std::move(tileSize), std::move(region), std::move(tileSpacing));
}

// Cuts the tiles out of one frame of an atlas. The frame becomes part of the grid's identity, so
// two frames with equal rectangles still get separate grids.
std::shared_ptr<TovTileFrames> TovTileFrames::fromFrame(const std::shared_ptr<TovFrame>& frame,
                                                        std::shared_ptr<TovPoint> tileSize,
                                                        std::shared_ptr<TovPoint> tileSpacing) {
    if (!frame || !frame->parent || !tileSize) return nullptr;
    // The region is left null because equals takes the rectangle from the atlas frame itself.
    auto found = findFrame(*frame->parent, *tileSize, nullptr, frame.get(), tileSpacing.get(), nullptr);
    if (found) return found;
    if (!tileSpacing) tileSpacing = TovPoint::get(0, 0);
    auto grid = create(frame->parent);
    grid->atlasFrame = frame;
    // A copy of the frame's region: the grid gives its region back to the pool when destroyed.
    grid->region = frame->frame
                       ? TovRect::get(frame->frame->x, frame->frame->y, frame->frame->width, frame->frame->height)
                       : TovRect::get();
    grid->tileSize = tileSize;
    grid->tileSpacing = tileSpacing;
    tileSpacing->floor();
    tileSize->floor();
    // One pooled rectangle is set anew for each cell and put back after the loop, so nothing may
    // hold on to it between cells.
    auto cell = TovRect::get();
    // The grid spans the frame's source size rather than its region in the atlas, and the cell
    // corners are relative to the frame, not to the graphic.
    eachCell(*grid, frame->sourceSize->get_x(), frame->sourceSize->get_y(), *tileSize, *tileSpacing,
             [&](double x, double y) {
                 cell->set(x, y, tileSize->get_x(), tileSize->get_y());
                 grid->pushFrame(frame->subFrameTo(*cell));
             });
    cell->put();
    return grid;
}

// Makes a one-row grid from existing frames, which are shared, not cut again. Every frame must be
// present, have the same parent and the same source size as the first; otherwise the result is
// null. Region and atlas frame stay null, so equals rejects this grid and findFrame does not
// return it.
std::shared_ptr<TovTileFrames> TovTileFrames::fromFrames(const std::vector<std::shared_ptr<TovFrame>>& list) {
    if (list.empty() || !list[0]) return nullptr;
    const auto& first = list[0];
    for (const auto& f : list) {
        if (!f || f->parent != first->parent) return nullptr;
        auto probe = TovPoint::get(f->sourceSize->get_x(), f->sourceSize->get_y());
        bool same = first->sourceSize->equals(*probe);
        probe->put();
        if (!same) return nullptr;
    }
    auto grid = create(first->parent);
    grid->tileSize = TovPoint::get(first->sourceSize->get_x(), first->sourceSize->get_y());
    grid->tileSpacing = TovPoint::get(0, 0);
    // A single row makes the column equal to the position in the list.
    grid->numCols = static_cast<int>(list.size());
    grid->numRows = 1;
    for (const auto& f : list) {
        grid->frames.push_back(f);
        // Assigning means that of several frames with one name the last is found by name, though
        // all stay in the list.
        if (f->name) grid->framesHash[*f->name] = f;
    }
    return grid;
}

// Picks the named frames that begin with the prefix, sorts them and hands them to fromFrames,
// whose demands on parent and size therefore apply here too.
std::shared_ptr<TovTileFrames> TovTileFrames::fromAtlasByPrefix(const TovFramesCollection& collection,
                                                                const std::string& prefix) {
    std::vector<std::shared_ptr<TovFrame>> picked;
    for (const auto& f : collection.frames)
        if (f && f->name && f->name->compare(0, prefix.size(), prefix) == 0) picked.push_back(f);
    if (picked.empty()) return nullptr;
    const std::string& firstName = *picked[0]->name;
    // The ending is measured from the first dot after the prefix: "run_01.png" with prefix "run_"
    // has its dot at 6 of 10 characters, giving 4. Without a dot it is 0. The first picked name
    // sets this length for all, so the names should share an ending of equal length.
    size_t dot = firstName.find('.', prefix.size());
    int postfix = dot == std::string::npos ? 0 : static_cast<int>(firstName.size() - dot);
    int prefixLen = static_cast<int>(prefix.size());
    // A stable sort keeps frames that compare equal in the order of the collection.
    std::stable_sort(picked.begin(), picked.end(), [&](const auto& a, const auto& b) {
        return TovFrame::sortByName(*a, *b, prefixLen, postfix) < 0;
    });
    return fromFrames(picked);
}

std::shared_ptr<TovTileFrames> TovTileFrames::fromBitmapAddSpacesAndBorders(const TovGraphicAsset& source,
                                                                            TovPoint& tileSize, TovPoint* tileSpacing,
                                                                            TovPoint* tileBorder, TovRect* region,
                                                                            TovPoint* sourceSpacing) {
    auto graphic = TovG::bitmap->add(source);
    if (!graphic) return nullptr;
    std::string key = TovG::bitmap->getKeyWithSpacesAndBorders(graphic->key.value_or("null"), &tileSize, tileSpacing,
                                                               tileBorder, region);
    // Different source spacings yield different pixels, so they need different keys, or one would
    // be served the other's cached bitmap. Zero and null spacing add nothing and share one key.
    if (sourceSpacing && (sourceSpacing->get_x() != 0 || sourceSpacing->get_y() != 0))
        key += "_SourceSpaces:" + runtime::toString(sourceSpacing->get_x()) + "_" +
               runtime::toString(sourceSpacing->get_y());
    auto bordered = TovG::bitmap->get(key);
    if (!bordered) {
        auto bmp = util::TovBitmapDataUtil::addSpacesAndBorders(graphic->bitmap, &tileSize, tileSpacing, tileBorder,
                                                                region, sourceSpacing);
        // Stored under the key, so that the next call with the same values finds it and skips the
        // copying.
        bordered = TovG::bitmap->add(bmp, false, key);
    }
    int bx = tileBorder ? runtime::toInt32(tileBorder->get_x()) : 0;
    int by = tileBorder ? runtime::toInt32(tileBorder->get_y()) : 0;
    // Copied because the resulting grid floors and releases its spacing, while tileSpacing belongs
    // to the caller.
    auto spacing = tileSpacing ? TovPoint::get(tileSpacing->get_x(), tileSpacing->get_y()) : nullptr;
    // A cell of the prepared bitmap is the tile with its border on both sides: a tile of 16 with
    // border 1 makes a cell of 18.
    auto cellSize = TovPoint::get(tileSize.get_x() + 2 * bx, tileSize.get_y() + 2 * by);
    // Without a border the cell is already the tile. A null graphic also goes this way, since
    // fromGraphic answers it with null whereas borderedCells dereferences it.
    if (!tileBorder || !bordered) return fromGraphic(bordered, cellSize, nullptr, spacing);
    return borderedCells(bordered, cellSize, spacing, *tileBorder);
}

std::shared_ptr<TovTileFrames> TovTileFrames::borderedCells(const TovGraphicPtr& graphic,
                                                            std::shared_ptr<TovPoint> cellSize,
                                                            std::shared_ptr<TovPoint> spacing, TovPoint& border) {
    // What an earlier call cut, or the whole cells another caller cut, serve as they are.
    auto floored = TovPoint::get(std::floor(cellSize->get_x() - 2 * border.get_x()),
                                 std::floor(cellSize->get_y() - 2 * border.get_y()));
    // Grids store their size floored and without the border, so the lookup uses the same form:
    // cells of 18 with border 1 are sought as 16.
    auto found = findFrame(*graphic, *floored, nullptr, nullptr, spacing.get(), &border);
    floored->put();
    if (found) return found;
    // fromGraphic finds this same grid again, and addBorder returns a TovTileFrames on both of its
    // paths, which makes the downcast valid.
    if (findFrame(*graphic, *cellSize, nullptr, nullptr, spacing.get(), nullptr))
        return std::static_pointer_cast<TovTileFrames>(
            fromGraphic(graphic, cellSize, nullptr, spacing)->addBorder(border));

    // The grid the whole cells would make, bordered at once: each cell's frame is made only to cut the
    // bordered frame from it, so that a large sheet's frames are never held twice.
    if (!spacing) spacing = TovPoint::get(0, 0);
    spacing->floor();
    cellSize->floor();
    // The grid keeps its border object, so it gets a copy instead of the caller's.
    auto wholeBorder = TovPoint::get(border.get_x(), border.get_y());
    auto grid = create(graphic.get(), wholeBorder);
    // The whole image is written out as a rectangle because equals builds the same one for a null
    // region; a later lookup thus matches this grid.
    grid->region = TovRect::get(0, 0, graphic->width, graphic->height);
    grid->region->floor();
    grid->atlasFrame = nullptr;
    // The size without the border, 16 for a cell of 18 with border 1, is what the first lookup
    // above asks for next time.
    grid->tileSize = TovPoint::get(cellSize->get_x() - 2 * border.get_x(), cellSize->get_y() - 2 * border.get_y());
    grid->tileSpacing = spacing;
    eachCell(*grid, grid->region->width, grid->region->height, *cellSize, *spacing, [&](double x, double y) {
        auto cell = std::make_shared<TovFrame>(graphic.get());
        cell->set_frame(TovRect::get(x, y, cellSize->get_x(), cellSize->get_y()));
        cell->sourceSize->set(cellSize->get_x(), cellSize->get_y());
        cell->offset->set(0, 0);
        // The bordered frame must be cut before the whole cell's frame is destroyed on the next
        // line.
        grid->pushFrame(cell->setBorderTo(border));
        cell->destroy();
    });
    // The grid holds its own reduced size, so the cell size is no longer needed and returns to the
    // pool.
    cellSize->put();
    return grid;
}

// Paints the frame into a bitmap of its own first, so the whole painted picture is the region to
// cut.
std::shared_ptr<TovTileFrames> TovTileFrames::fromFrameAddSpacesAndBorders(TovFrame& frame, TovPoint& tileSize,
                                                                           TovPoint* tileSpacing,
                                                                           TovPoint* tileBorder) {
    return fromBitmapAddSpacesAndBorders(frame.paint(), tileSize, tileSpacing, tileBorder);
}

std::shared_ptr<TovTileFrames> TovTileFrames::combineTileSets(const std::vector<TovGraphicAsset>& sources,
                                                              TovPoint& tileSize, TovPoint* spacing, TovPoint* border) {
    std::vector<std::shared_ptr<TovTileFrames>> grids;
    for (const auto& s : sources) {
        auto graphic = TovG::bitmap->add(s);
        // Each source gets its own copy of the size, because fromGraphic may keep it in a grid and
        // floor it. A source without a graphic adds null, which combineTileFrames skips.
        grids.push_back(graphic ? fromGraphic(graphic, TovPoint::get(tileSize.get_x(), tileSize.get_y())) : nullptr);
    }
    return combineTileFrames(grids, spacing, border);
}

// Paints the tiles of all grids into one roughly square new sheet, in the order given, and returns
// a grid over it. The first frame of the first usable grid sets the tile size for all, so the
// grids should have equal tiles.
std::shared_ptr<TovTileFrames> TovTileFrames::combineTileFrames(
    const std::vector<std::shared_ptr<TovTileFrames>>& grids, TovPoint* spacing, TovPoint* border) {
    // Null grids and grids without frames carry no tiles; with none at all there is nothing to pack.
    std::vector<TovTileFrames*> use;
    for (const auto& g : grids)
        if (g && !g->frames.empty()) use.push_back(g.get());
    if (use.empty()) return nullptr;
    int tileWidth = runtime::toInt32(use[0]->frames[0]->sourceSize->get_x());
    int tileHeight = runtime::toInt32(use[0]->frames[0]->sourceSize->get_y());
    int spaceX = spacing ? runtime::toInt32(spacing->get_x()) : 0,
        spaceY = spacing ? runtime::toInt32(spacing->get_y()) : 0;
    int borderX = border ? runtime::toInt32(border->get_x()) : 0,
        borderY = border ? runtime::toInt32(border->get_y()) : 0;
    int cellWidth = tileWidth + 2 * borderX, cellHeight = tileHeight + 2 * borderY;
    // The cell size divides the area below, so it must be positive.
    if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
    double totalArea = 0;
    // Summed as double, so a large area does not overflow an int.
    for (auto* g : use) totalArea += static_cast<double>(cellWidth) * cellHeight * g->numCols * g->numRows;
    // Two 4 x 4 grids of 16-pixel tiles without border have an area of 8192; its root, about 90.5,
    // over 16 gives 5 columns, and 32 tiles then need 7 rows. With spacing 2 the sheet is 88 x
    // 124. At least one column is kept for a cell wider than the root.
    int columns = std::max(1, runtime::toInt32(std::sqrt(totalArea) / cellWidth));
    int rows =
        std::max(1, runtime::toInt32(std::ceil(totalArea / (static_cast<double>(cellWidth) * cellHeight * columns))));
    int width = cellWidth * columns + (columns - 1) * spaceX;
    int height = cellHeight * rows + (rows - 1) * spaceY;
    auto bitmap = std::make_shared<platform::display::BitmapData>(width, height, true, 0);
    auto graphic = TovG::bitmap->add(bitmap);
    auto result = create(graphic.get());
    result->region = TovRect::get(0, 0, width, height);
    result->atlasFrame = nullptr;
    result->tileSize = TovPoint::get(tileWidth, tileHeight);
    result->tileSpacing = TovPoint::get(spaceX, spaceY);
    // The counts describe the sheet's cells, which can outnumber the frames: 5 x 7 is 35 cells for
    // 32 tiles.
    result->numCols = columns;
    result->numRows = rows;
    // The pen marks the corner of the tile itself, so it starts inside the first cell's border.
    platform::geom::Point pen(borderX, borderY);
    for (auto* g : use)
        for (const auto& f : g->frames) {
            f->paint(bitmap, &pen, true);
            // The frame covers only the tile, leaving the border outside it. The pen's values are
            // read now, before it moves on.
            result->addAtlasFrame(TovRect::get(pen.x, pen.y, tileWidth, tileHeight),
                                  TovPoint::get(tileWidth, tileHeight), TovPoint::get(0, 0));
            pen.x += tileWidth + 2 * borderX + spaceX;
            // After the last column the pen stands at or past the sheet's width: five tiles of 16
            // with spacing 2 bring it to 90, beyond 88, so the next row begins.
            if (pen.x >= bitmap->get_width()) {
                pen.x = borderX;
                pen.y += tileHeight + 2 * borderY + spaceY;
            }
        }
    // Comes after the loop because it works from tile pixels already painted into the sheet.
    util::TovBitmapDataUtil::copyBorderPixels(bitmap, tileWidth, tileHeight, spaceX, spaceY, borderX, borderY, columns,
                                              rows);
    return result;
}

// Returns the first tile grid of the graphic that equals accepts, or null. The cast relies on
// collections of the tiles type being TovTileFrames, as create makes them.
std::shared_ptr<TovTileFrames> TovTileFrames::findFrame(TovGraphic& graphic, TovPoint& tileSize, TovRect* region,
                                                        TovFrame* atlasFrame, TovPoint* tileSpacing, TovPoint* border) {
    for (auto& c : graphic.getFramesCollections(TovFrameCollectionType::tiles())) {
        auto grid = std::static_pointer_cast<TovTileFrames>(c);
        if (grid->equals(tileSize, region, atlasFrame, tileSpacing, border)) return grid;
    }
    return nullptr;
}

bool TovTileFrames::equals(TovPoint& size, TovRect* lookupRegion, TovFrame* lookupAtlas, TovPoint* spacing,
                           TovPoint* lookupBorder) {
    // A grid with neither, such as one from fromFrames, has no single source area to compare.
    if (!region && !atlasFrame) return false;
    // Compared by identity, so a lookup without an atlas frame does not match a grid cut from one.
    if (atlasFrame.get() != lookupAtlas) return false;
    std::shared_ptr<TovRect> wholeImage;
    TovRect* r = lookupRegion;
    // The atlas frame's rectangle takes precedence over a region passed in; with neither, the
    // whole image is compared.
    if (lookupAtlas) r = lookupAtlas->frame.get();
    if (!r) {
        wholeImage = TovRect::get(0, 0, parent ? parent->width : 0, parent ? parent->height : 0);
        r = wholeImage.get();
    }
    std::shared_ptr<TovPoint> zeroSpacing, zeroBorder;
    if (!spacing) spacing = (zeroSpacing = TovPoint::get(0, 0)).get();
    if (!lookupBorder) lookupBorder = (zeroBorder = TovPoint::get(0, 0)).get();
    bool same = r && region && region->equals(*r) && tileSize->equals(size) && tileSpacing->equals(*spacing) &&
                border->equals(*lookupBorder);
    if (wholeImage) wholeImage->put();
    if (zeroSpacing) zeroSpacing->put();
    if (zeroBorder) zeroBorder->put();
    return same;
}

std::shared_ptr<TovFrame> TovTileFrames::getByTilePosition(int column, int row) const {
    // With 8 columns, column 3 of row 2 is index 19. The column is not compared with numCols here.
    return getByIndex(runtime::addInt32(runtime::mulInt32(numCols, row), column));
}

// Takes a further border off every tile. Borders add up while the size shrinks by both sides: a
// tile of 16 with border 1, given 1 more, becomes 14 with border 2.
std::shared_ptr<TovFramesCollection> TovTileFrames::addBorder(TovPoint& b) {
    auto resultBorder = TovPoint::get(0, 0);
    resultBorder->addPoint(*border).add(b.get_x(), b.get_y());
    auto resultSize = TovPoint::get(tileSize->get_x() - 2 * b.get_x(), tileSize->get_y() - 2 * b.get_y());
    if (parent) {
        auto found =
            findFrame(*parent, *resultSize, region.get(), atlasFrame.get(), tileSpacing.get(), resultBorder.get());
        if (found) {
            resultSize->put();
            resultBorder->put();
            return found;
        }
    }
    auto grid = create(parent, resultBorder);
    // Region and spacing are copied because each grid puts its own back when destroyed; sharing
    // them would release them twice.
    grid->region = region ? TovRect::get(region->x, region->y, region->width, region->height) : nullptr;
    grid->atlasFrame = atlasFrame;
    grid->tileSize = resultSize;
    grid->tileSpacing = TovPoint::get(tileSpacing->get_x(), tileSpacing->get_y());
    for (const auto& f : frames) grid->pushFrame(f->setBorderTo(b));
    // The bordered grid keeps the layout of the grid it was cut from, so tile positions still work.
    grid->numRows = numRows;
    grid->numCols = numCols;
    return grid;
}

void TovTileFrames::destroy() {
    // Stops a second call from putting the same region and points back to the pool again.
    if (destroyed) return;
    TovFramesCollection::destroy();
    // Only the reference is dropped, since the frame belongs to its own collection.
    atlasFrame = nullptr;
    region = TovDestroyUtil::put(region);
    // This may be the very object a caller passed to fromGraphic or fromFrame, so it must not be
    // used after the grid is destroyed.
    tileSize = TovDestroyUtil::put(tileSize);
    tileSpacing = TovDestroyUtil::put(tileSpacing);
}

}  // namespace tovrina::graphics::frames
