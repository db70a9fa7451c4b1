/*
 * Draws a grid of tiles through cameras and makes the tile objects that give grid values their
 * size, visibility, collisions and picture. Setting the frames fixes tile size and graphic first,
 * then rebuilds tile objects, dimensions and pictures; objects of values that no cell holds wait
 * until asked for. Drawing visits, for each camera, a block of cells measured by a buffer stored
 * at that camera's position in the list, so buffers and cameras pair up by index. Destroying the
 * map clears its scale, and a null scale is how several methods recognise a destroyed map.
 */
#include "tovrina/tile/TovTilemap.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/util/TovColorTransformUtil.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::tile {

using graphics::frames::TovFrame;
using math::TovPoint;

// Scratch space shared by all maps: onGameResize measures a block in it before deciding whether a
// real buffer must be replaced.
TovTilemapBuffer TovTilemap::_helperBuffer;

namespace {

// Adding and removing both build their listener here, so that both name the same map and method.
util::TovListener<int, int> resizeListener(TovTilemap* map) {
    return util::TovListener<int, int>::bind(map, &TovTilemap::onGameResize);
}

// The values a scan of cells met last, kept by their low bits: cells hold runs and repeating rows of
// few values, and each is then looked up once instead of once a cell. -1 (no tile) fills it first.
class RecentValues {
public:
    RecentValues() { std::fill(std::begin(slots_), std::end(slots_), -1); }
    // Whether the value was met last where it is kept; it is kept there from now on.
    bool met(int32_t value) {
        // Values 5 and 69 share slot 5 and push each other out. A false result thus means only
        // "perhaps new", and callers must cope with seeing a value again.
        int32_t& slot = slots_[static_cast<uint32_t>(value) % kSlots];
        if (slot == value) return true;
        slot = value;
        return false;
    }

private:
    static constexpr uint32_t kSlots = 64;
    int32_t slots_[kSlots];
};

}  // namespace

TovTilemap::TovTilemap() : offset(TovPoint::get()) {}

std::shared_ptr<TovTilemap> TovTilemap::create() {
    std::shared_ptr<TovTilemap> map(new TovTilemap());
    map->initTilemap();
    return map;
}

void TovTilemap::initTilemap() {
    TovBaseTilemap::initTilemap();
    // The callbacks hold a bare pointer to the map, so the scale point must be destroyed no later
    // than the map. They read the scale through the member, which is why it is assigned before the
    // first set.
    scale = std::make_shared<math::TovCallbackPoint>([this](TovPoint& p) { setScaleXCallback(p); },
                                                     [this](TovPoint& p) { setScaleYCallback(p); },
                                                     [this](TovPoint& p) { setScaleXYCallback(p); });
    scale->set(1, 1);
    listenToResize(true);
}

TovTilemap::~TovTilemap() {
    // A map dropped without destroy must not leave its listener or scale callbacks behind.
    listenToResize(false);
    // Null once destroy has run, which has then already destroyed the point.
    if (scale) scale->destroy();
}

void TovTilemap::listenToResize(bool listen) {
    if (!TovG::signals) return;
    if (listen) {
        TovG::signals->gameResized.add(resizeListener(this));
    } else {
        TovG::signals->gameResized.remove(resizeListener(this));
    }
}

// ---- the tile sheet and the tile objects ---------------------------------------------------------

void TovTilemap::cacheGraphics(int32_t tileWidth, int32_t tileHeight, const TileGraphic& tileGraphic) {
    if (auto* collection = std::get_if<FramesPtr>(&tileGraphic)) {
        // Frames that are already cut bring their own size, so the requested tile width and height
        // are ignored.
        set_frames(*collection);
        return;
    }
    graphics::TovGraphicPtr cached;
    if (auto* g = std::get_if<graphics::TovGraphicPtr>(&tileGraphic)) {
        if (*g) cached = TovG::bitmap->add(*g);
    } else if (auto* b = std::get_if<graphics::BitmapDataPtr>(&tileGraphic)) {
        if (*b) cached = TovG::bitmap->add(*b);
    } else if (auto* id = std::get_if<std::string>(&tileGraphic)) {
        cached = TovG::bitmap->add(*id);
    }
    // No image, or one that cannot be resolved, leaves the present frames and tile size untouched.
    if (!cached) return;
    // Square tiles as tall as the image unless a size is given.
    _tileWidth = tileWidth <= 0 ? cached->height : tileWidth;
    // The height follows the width, not the image: a 128 by 16 image without sizes gives 16 by 16
    // tiles, and a width of 8 alone gives 8 by 8.
    _tileHeight = tileHeight <= 0 ? _tileWidth : tileHeight;
    set_frames(graphics::frames::TovTileFrames::fromGraphic(cached, TovPoint::get(_tileWidth, _tileHeight)));
}

TovTilemap::FramesPtr TovTilemap::set_frames(FramesPtr value) {
    frames = value;
    // Null stops here, so tile size and graphic keep their values; destroy releases the graphic
    // itself for that reason.
    if (!value) return value;
    // A collection without frames gives tiles of no size.
    const auto& first = value->frames.empty() ? nullptr : value->frames[0];
    _tileWidth = first && first->sourceSize ? runtime::toInt32(first->sourceSize->get_x()) : 0;
    _tileHeight = first && first->sourceSize ? runtime::toInt32(first->sourceSize->get_y()) : 0;
    _flashRect = platform::geom::Rectangle(0, 0, _tileWidth, _tileHeight);
    // The collection's parent is turned back into a shared pointer, because the map holds its
    // graphic as an owner.
    set_graphic(value->parent ? value->parent->weak_from_this().lock() : nullptr);
    // Must come last: the tile objects and dimensions built there read the tile size set above.
    postGraphicLoad();
    return value;
}

graphics::TovGraphicPtr TovTilemap::set_graphic(graphics::TovGraphicPtr value) {
    // Use counts move only when the graphic really changes, so setting the same one again does not
    // count it twice. The local copy keeps the old graphic alive until its count is lowered.
    if (value != graphic) {
        graphics::TovGraphicPtr old = graphic;
        if (value) value->set_useCount(value->get_useCount() + 1);
        if (old) old->set_useCount(old->get_useCount() - 1);
    }
    graphic = value;
    return value;
}

int64_t TovTilemap::tileObjectsOfLoad(const FramesPtr& frames, int32_t startingIndex) {
    if (!frames) return 0;
    // 20 frames with a starting index of 3 need 23 objects, for indices 0 to 22. A negative
    // starting index counts as 0, and the 64-bit sum cannot overflow.
    return static_cast<int64_t>(frames->frames.size()) + std::max(startingIndex, 0);
}

// Counts the distinct values that would have a tile object, and the pages those objects fall on.
// For the values 1, 1, 2, -1 and 3 indices, it finds 2 objects.
TovTilemap::HeldTiles TovTilemap::tileObjectsHeldBy(const std::vector<int32_t>& values, int64_t indices) {
    const uint32_t end = static_cast<uint32_t>(std::clamp<int64_t>(indices, 0, MAX_TILE_OBJECTS));
    std::vector<uint8_t> held(end);
    // The extra entry covers a last page that is only partly used.
    std::vector<uint8_t> pages((end >> TileObjectList::kPageBits) + 1);
    HeldTiles count;
    RecentValues recent;
    for (const int32_t v : values) {
        // A value met just before is counted already; a negative one is past the end as unsigned.
        if (recent.met(v)) continue;
        const uint32_t index = static_cast<uint32_t>(v);
        // The held list is still needed after the quick check above, which forgets a value when
        // another takes its slot; without it such a value would be counted twice.
        if (index >= end || held[index]) continue;
        held[index] = 1;
        ++count.objects;
        uint8_t& page = pages[index >> TileObjectList::kPageBits];
        if (!page) ++count.pages;
        page = 1;
    }
    return count;
}

int64_t TovTilemap::cellsDrawnPerFrame(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles,
                                       int32_t heightInTiles, const std::vector<CameraPtr>& cameras) {
    int64_t cells = 0;
    // A local buffer does the measuring, so the maps' own buffers are not touched. The scale is
    // taken as 1.
    TovTilemapBuffer block;
    for (const CameraPtr& camera : cameras) {
        if (!camera) continue;
        block.updateColumns(tileWidth, widthInTiles, 1.0, camera);
        block.updateRows(tileHeight, heightInTiles, 1.0, camera);
        // Widened before multiplying, so that large blocks cannot overflow 32 bits.
        cells += int64_t{block.columns} * block.rows;
    }
    return cells;
}

void TovTilemap::initTileObjects() {
    if (!frames) return;
    // Old objects, recorded frames and collision changes all belong to the previous sheet and
    // would give wrong results for the new one. They go before the limit check, so a map that
    // throws is left without tile objects.
    _tileObjects.clear();
    mapFrames_.reset();
    allowCollisionsSince_.clear();
    // Indices below the starting index have objects but no frame. With 10 frames and a starting
    // index of 2 there are 12 objects: index 2 shows frame 0 and index 11 shows frame 9.
    const int64_t count = static_cast<int64_t>(frames->frames.size()) + _startingIndex;
    if (count > MAX_TILE_OBJECTS) {
        throw runtime::Error("A tile map takes at most " + std::to_string(MAX_TILE_OBJECTS) + " tile indices, not " +
                             std::to_string(count));
    }
    // The settings are copied now, so an object made much later starts with the same values as one
    // made during the load.
    const TileObjectStart start{static_cast<double>(_tileWidth), static_cast<double>(_tileHeight), _drawIndex,
                                _collideIndex, allowCollisions};
    _tileObjects.reset(static_cast<size_t>(std::max<int64_t>(count, 0)),
                       [this, start](int32_t index) { return makeTileObject(index, start); });
    // The objects of the values the cells hold are made now, so that the first frame that shows a
    // screen of new tiles does not pay for them; only indices no cell holds wait to be asked for.
    if (_data) {
        RecentValues recent;
        for (const int32_t v : *_data) {
            // Called only for its side effect of making the object. A value that comes round again
            // merely finds the object already there.
            if (!recent.met(v)) tileObjectOf(v);
        }
    }
}

std::shared_ptr<TovTile> TovTilemap::makeTileObject(int32_t index, const TileObjectStart& start) {
    int32_t collisions = index >= start.collideIndex ? start.allowCollisions : NONE;
    // Entries apply in order and the last match wins. If collisions start at index 1 and an entry
    // (3, NONE) follows, index 2 keeps its directions while index 4 gets NONE.
    for (const auto& [collideIndex, value] : allowCollisionsSince_) {
        if (index >= collideIndex) collisions = value;
    }
    auto tile = TovTile::create(this, index, start.width, start.height, index >= start.drawIndex, collisions);
    // Before updateMap has run there is nothing recorded, and the object gets its frame when
    // updateMap visits it.
    if (mapFrames_ && tile->visible) {
        tile->frame =
            frameOf(mapFrames_->collection, mapFrames_->count, static_cast<int64_t>(index) - mapFrames_->startingIndex);
    }
    return tile;
}

std::shared_ptr<graphics::frames::TovFrame> TovTilemap::frameOf(const FramesPtr& collection, size_t count,
                                                                int64_t position) {
    if (!collection || position < 0) return nullptr;
    const size_t at = static_cast<size_t>(position);
    // Both limits matter: frames added to the collection after the count was recorded stay unused,
    // and a collection that has shrunk is not read past its end.
    return at < count && at < collection->frames.size() ? collection->frames[at] : nullptr;
}

// The argument is a tile index, not a grid position, so one call changes the picture of every cell
// holding that value. Invisible tiles are passed over and keep the frame they have.
void TovTilemap::updateTile(int32_t index) {
    TovTile* tile = tileObjectOf(index);
    if (!tile || !tile->visible) return;
    tile->frame =
        frames ? frameOf(frames, frames->frames.size(), static_cast<int64_t>(index) - _startingIndex) : nullptr;
}

void TovTilemap::updateMap() {
    // Objects not made yet take their frame from these when made.
    mapFrames_ = MapFrames{frames, frames ? frames->frames.size() : 0, _startingIndex};
    // Visits only objects that exist; asking for each index instead would make them all and defeat
    // the delayed making.
    _tileObjects.forEachMade([this](int32_t index, TovTile&) { updateTile(index); });
}

// ---- size, scale and coordinates -----------------------------------------------------------------

void TovTilemap::computeDimensions() {
    if (!scale) return;  // destroyed
    // The scaled tile size comes first because the map size is built on it: 16-pixel tiles at
    // scale 2 are 32 wide, and 10 of them make 320.
    _scaledTileWidth = _tileWidth * scale->get_x();
    _scaledTileHeight = _tileHeight * scale->get_y();
    set_width(widthInTiles * _scaledTileWidth);
    set_height(heightInTiles * _scaledTileHeight);
}

void TovTilemap::setScaleXCallback(TovPoint&) {
    _scaledTileWidth = _tileWidth * scale->get_x();
    set_width(_scaledTileWidth * widthInTiles);
    // Another scale changes how many columns cover a camera's view, so existing buffers are
    // measured again. Rows do not depend on the horizontal scale.
    eachBufferWithCamera([&](TovTilemapBuffer& buffer, const CameraPtr& camera) {
        buffer.updateColumns(_tileWidth, widthInTiles, scale->get_x(), camera);
    });
}

void TovTilemap::setScaleYCallback(TovPoint&) {
    _scaledTileHeight = _tileHeight * scale->get_y();
    set_height(_scaledTileHeight * heightInTiles);
    eachBufferWithCamera([&](TovTilemapBuffer& buffer, const CameraPtr& camera) {
        buffer.updateRows(_tileHeight, heightInTiles, scale->get_y(), camera);
    });
}

void TovTilemap::eachBufferWithCamera(const std::function<void(TovTilemapBuffer&, const CameraPtr&)>& action) {
    auto cameras = get_cameras();
    if (!cameras) return;
    // Either list may be the longer one: buffers appear only once a camera is drawn or the game is
    // resized, and a skipped camera leaves a null slot.
    for (size_t i = 0; i < cameras->size() && i < _buffers.size(); ++i) {
        if (_buffers[i]) action(*_buffers[i], (*cameras)[i]);
    }
}

void TovTilemap::setScaleXYCallback(TovPoint& point) {
    setScaleXCallback(point);
    setScaleYCallback(point);
}

int32_t TovTilemap::getTileIndexByCoords(TovPoint& coord) {
    // Truncated toward zero, with no range check of either axis: half a tile left of the map is
    // column 0, and a point right of the map lands in a later row.
    const int32_t row = runtime::toInt32((coord.get_y() - y) / _scaledTileHeight);
    const int32_t column = runtime::toInt32((coord.get_x() - x) / _scaledTileWidth);
    // Released only now that both coordinates have been read; a weak point may be reused after
    // this.
    coord.putWeak();
    return runtime::addInt32(runtime::mulInt32(row, widthInTiles), column);
}

std::shared_ptr<TovPoint> TovTilemap::getTileCoordsByIndex(int32_t index, bool midpoint) {
    // The reverse of the row-by-row numbering: index 23 in a map 10 tiles wide is column 3, row 2.
    // With 16-pixel tiles that is 48 right and 32 down of the map's corner, or 56 and 40 for the
    // midpoint.
    auto point = TovPoint::get(x + runtime::modInt32(index, widthInTiles) * _scaledTileWidth,
                               y + runtime::divInt32(index, widthInTiles) * _scaledTileHeight);
    if (midpoint) point->add(_scaledTileWidth / 2, _scaledTileHeight / 2);
    return point;
}

std::optional<std::vector<std::shared_ptr<TovPoint>>> TovTilemap::getTileCoords(int32_t index, bool midpoint) {
    auto cells = getTileInstances(index);
    // No cell with this tile index gives nothing at all, not an empty list.
    if (!cells) return std::nullopt;
    std::vector<std::shared_ptr<TovPoint>> points;
    points.reserve(cells->size());
    for (int32_t cell : *cells) points.push_back(getTileCoordsByIndex(cell, midpoint));
    return points;
}

void TovTilemap::setDirty(bool) {
    for (auto& buffer : _buffers) {
        if (buffer) buffer->dirty = true;
    }
}

// ---- drawing -------------------------------------------------------------------------------------

std::shared_ptr<TovTilemapBuffer> TovTilemap::createBuffer(const CameraPtr& camera) {
    auto buffer = TovTilemapBuffer::create(_tileWidth, _tileHeight, widthInTiles, heightInTiles, camera, scale->get_x(),
                                           scale->get_y());
    // The setters reach only buffers that already exist, so a new one has to copy the current
    // settings.
    buffer->pixelPerfectRender = pixelPerfectRender;
    buffer->antialiasing = antialiasing;
    return buffer;
}

void TovTilemap::draw() {
    if (!graphic || !scale) return;
    auto cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        const CameraPtr camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        // The slot number must equal the camera's, so skipped cameras leave null slots before this
        // one.
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) _buffers[i] = createBuffer(camera);
        // A copy of the pointer keeps the buffer alive during drawing, even if the list is changed
        // meanwhile.
        std::shared_ptr<TovTilemapBuffer> buffer = _buffers[i];
        if (TovG::renderTile) drawTilemap(*buffer, camera);
        else blitBuffer(*buffer, camera);
    }
}

void TovTilemap::drawTilemap(TovTilemapBuffer& buffer, const CameraPtr& camera) {
    if (!camera || !scale || !offset || !_point || !scrollFactor || !camera->scroll) return;  // destroyed
    // Without tile rendering the block is painted into the buffer's pixels instead of being sent
    // as quads.
    if (!TovG::renderTile) {
        paintBlock(buffer, camera);
        return;
    }
    placeOnScreen(camera, offset->get_x(), offset->get_y());
    const bool hasOffsets = colorTransform && util::TovColorTransformUtil::hasRGBAOffsets(*colorTransform);
    // One batch serves the whole block, since its tiles share graphic, blend, shader and colour
    // settings.
    graphics::tile::TovDrawTilesItem* batch =
        camera->startQuadBatch(graphic.get(), isColored(), hasOffsets, blend, antialiasing, shader);

    int32_t c0 = 0, r0 = 0;
    firstCellOfBlock(buffer, *camera, c0, r0);
    const platform::geom::ColorTransform* transform = colorTransform ? &*colorTransform : nullptr;
    // Kept in 64 bits and moved on by a full map row each time, because the block is usually
    // narrower than the map.
    int64_t rowIndex = static_cast<int64_t>(r0) * widthInTiles + c0;
    for (int32_t row = 0; row < buffer.rows; ++row, rowIndex += widthInTiles) {
        int64_t cell = rowIndex;
        for (int32_t column = 0; column < buffer.columns; ++column, ++cell) {
            TovTile* tile = tileObjectOf(valueAt(cell));
            if (!showsPicture(tile)) continue;
            const TovFrame& frame = *tile->frame;
            const double drawX = _helperPoint.x + static_cast<double>(cell % widthInTiles) * _scaledTileWidth;
            const double drawY = _helperPoint.y + static_cast<double>(cell / widthInTiles) * _scaledTileHeight;
            // The matrix is reused for each tile, so the previous tile's transform must be
            // cleared.
            _matrix.identity();
            // A frame stored at an angle is turned upright first, so that the horizontal and
            // vertical scales act on the right axes.
            if (frame.angle != 0) tile->frame->prepareMatrix(_matrix);
            double sx = scale->get_x();
            double sy = scale->get_y();
            if (useScaleHack) {
                // Makes each picture one pixel larger after camera scaling, so neighbours overlap
                // instead of showing seams. A 16-pixel tile at scale 1 under a camera scale of 2
                // gets 1.03125, so it covers 33 pixels, not 32.
                sx += 1 / (frame.sourceSize->get_x() * camera->totalScaleX);
                sy += 1 / (frame.sourceSize->get_y() * camera->totalScaleY);
            }
            _matrix.scale(sx, sy);
            // Comes after scaling, because the position already includes the map's scale and would
            // otherwise be scaled twice.
            _matrix.translate(drawX, drawY);
            batch->addQuad(frame, _matrix, transform);
        }
    }

    finishBuffer(buffer, c0 * _scaledTileWidth, r0 * _scaledTileHeight, false);
    buffer.dirty = false;
}

void TovTilemap::firstCellOfBlock(const TovTilemapBuffer& buffer, const TovCamera& camera, int32_t& c0,
                                  int32_t& r0) const {
    // The view's origin relative to the map, and the first cell of the block that covers it.
    const double viewX = camera.scroll->get_x() * scrollFactor->get_x() - x - offset->get_x();
    const double viewY = camera.scroll->get_y() * scrollFactor->get_y() - y - offset->get_y();
    // The block is held inside the map. With 16-pixel tiles, a view starting at 1000 gives column
    // 62; a block of 42 columns in a map of 100 may start at 58 at the latest, so 58 is used.
    c0 = runtime::toInt32(math::TovMath::bound(runtime::floorInt(viewX / _scaledTileWidth), 0,
                                               static_cast<double>(widthInTiles) - buffer.columns));
    r0 = runtime::toInt32(math::TovMath::bound(runtime::floorInt(viewY / _scaledTileHeight), 0,
                                               static_cast<double>(heightInTiles) - buffer.rows));
}

bool TovTilemap::showsPicture(const TovTile* tile) {
    // The order guards each pointer before it is read. The source size is required too, because
    // the drawing loop divides by it.
    return tile && tile->visible && tile->frame && tile->frame->type != TovFrame::EMPTY && tile->frame->sourceSize;
}

void TovTilemap::placeOnScreen(const CameraPtr& camera, double shiftX, double shiftY) {
    // Fills the shared scratch point, from which the shifted position is taken at once; the tile
    // loop reads only the helper point.
    getScreenPosition(_point, camera);
    _helperPoint.x = _point->get_x() - shiftX;
    _helperPoint.y = _point->get_y() - shiftY;
    // Rounding down happens once for the whole map, after the shift, so tiles keep their spacing
    // relative to one another.
    if (isPixelPerfectRender(camera)) {
        _helperPoint.x = std::floor(_helperPoint.x);
        _helperPoint.y = std::floor(_helperPoint.y);
    }
}

void TovTilemap::finishBuffer(TovTilemapBuffer& buffer, double left, double top, bool pixels) const {
    buffer.x = left;
    buffer.y = top;
    // Quads already carry colour and blend through the batch; only painted pixels need them
    // applied here.
    if (!pixels) return;
    if (isColored() && colorTransform) buffer.colorTransform(*colorTransform);
    buffer.blend = blend;
}

void TovTilemap::updateBuffers() {
    // Nothing is rebuilt here: the next draw finds empty slots and makes buffers of the current
    // size.
    util::TovDestroyUtil::destroyArray(_buffers);
    _buffers.clear();
}

void TovTilemap::onGameResize(int, int) {
    if (!graphic || !scale) return;
    auto cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        const CameraPtr& camera = (*cameras)[i];
        _helperBuffer.updateColumns(_tileWidth, widthInTiles, scale->get_x(), camera);
        _helperBuffer.updateRows(_tileHeight, heightInTiles, scale->get_y(), camera);
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        auto& buffer = _buffers[i];
        // Same number of columns and rows means the buffer still fits, so it is kept along with
        // its contents.
        if (buffer && buffer->columns == _helperBuffer.columns && buffer->rows == _helperBuffer.rows) continue;
        if (buffer) buffer->destroy();
        buffer = createBuffer(camera);
    }
}

// ---- colour and settings -------------------------------------------------------------------------

void TovTilemap::updateColorTransform() {
    if (!colorTransform) colorTransform.emplace();
    if (isColored()) {
        // Splits the colour into its red, green and blue bytes as fractions: 0xFF8000 gives 1,
        // about 0.502 and 0.
        util::TovColorTransformUtil::setMultipliers(*colorTransform, ((color >> 16) & 0xFF) / 255.0,
                                                    ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, alpha);
    } else {
        // Resets the multipliers, or the tint used before would remain after the map turns plain
        // again.
        util::TovColorTransformUtil::setMultipliers(*colorTransform, 1, 1, 1, 1);
    }
    // Painted buffers hold the old colours until repainted, while quads read the transform anew on
    // each draw.
    if (TovG::renderBlit) setDirty();
}

int32_t TovTilemap::set_color(int32_t value) {
    if (value == color) return value;
    color = value;
    updateColorTransform();
    return value;
}

double TovTilemap::set_alpha(double value) {
    // Limited to 0 to 1, so 1.5 is stored as 1 and -0.2 as 0; the caller gets the stored value
    // back.
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
    updateColorTransform();
    return alpha;
}

std::optional<platform::display::BlendMode> TovTilemap::set_blend(std::optional<platform::display::BlendMode> value) {
    if (TovG::renderBlit) setDirty();
    blend = value;
    return value;
}

bool TovTilemap::set_antialiasing(bool value) {
    // Existing buffers took a copy of this setting when made, so each must be told of the change.
    for (auto& buffer : _buffers) {
        if (buffer) buffer->antialiasing = value;
    }
    antialiasing = value;
    return value;
}

std::optional<bool> TovTilemap::set_pixelPerfectRender(std::optional<bool> value) {
    for (auto& buffer : _buffers) {
        if (buffer) buffer->pixelPerfectRender = value;
    }
    return TovObject::set_pixelPerfectRender(value);
}

void TovTilemap::follow(CameraPtr camera, int32_t border, bool updateWorld) {
    if (!camera) camera = TovG::camera;
    if (!camera) return;
    // The border is counted in tiles and taken off both sides, hence the doubling. For a map 320
    // wide with 32-pixel tiles, a border of 1 starts 32 in and leaves 256; a negative border
    // widens the bounds.
    camera->setScrollBoundsRect(x + border * _scaledTileWidth, y + border * _scaledTileHeight,
                                get_width() - border * _scaledTileWidth * 2,
                                get_height() - border * _scaledTileHeight * 2, updateWorld);
}

// ---- cells as sprites ----------------------------------------------------------------------------

std::shared_ptr<TovSprite> TovTilemap::tileToSprite(int32_t X, int32_t Y, int32_t newTile, TileToSprite conversion) {
    if (!scale) return nullptr;  // destroyed
    if (!conversion) conversion = defaultTileToSprite;
    // Widened first, so the product of row and width cannot overflow. The cell is read before it
    // is replaced further down.
    TovTile* tile = tileObjectOf(valueAt(static_cast<int64_t>(Y) * widthInTiles + X));
    TileSpriteRecord record;
    // A tile that shows nothing (invisible, no frame, or no tile object) becomes an empty frame.
    if (tile && tile->visible && tile->frame) {
        record.graphic = graphics::frames::TovImageFrame::fromFrame(*tile->frame);
    } else {
        // The empty frame still has the tile's size, so the sprite takes up the same room as the
        // cell.
        record.graphic =
            graphics::frames::TovImageFrame::fromEmptyFrame(graphic, math::TovRect::get(0, 0, _tileWidth, _tileHeight));
    }
    record.x = X * _tileWidth * scale->get_x() + x;
    record.y = Y * _tileHeight * scale->get_y() + y;
    // Taken from the pool and handed over with the record: a custom conversion becomes responsible
    // for putting it back, as the default one does.
    record.scale = TovPoint::get(scale->get_x(), scale->get_y());
    record.alpha = alpha;
    record.blend = blend;
    std::shared_ptr<TovSprite> sprite = conversion(record);
    // Only after the picture has been taken, so the sprite shows the old tile. A negative value
    // leaves the cell as it is, while 0 does replace it.
    if (newTile >= 0) setTile(X, Y, newTile);
    return sprite;
}

std::shared_ptr<TovSprite> TovTilemap::defaultTileToSprite(TileSpriteRecord& record) {
    auto sprite = TovSprite::create(record.x, record.y);
    sprite->set_frames(record.graphic);
    if (record.scale) {
        sprite->scale->set(record.scale->get_x(), record.scale->get_y());
        record.scale->put();
    }
    // The point is back in the pool and may be reused, so the record must not lead to it any
    // longer.
    record.scale = nullptr;
    sprite->set_alpha(record.alpha);
    sprite->set_blend(record.blend);
    return sprite;
}

void TovTilemap::destroy() {
    _flashPoint = platform::geom::Point();
    _flashRect = platform::geom::Rectangle();
    _tileObjects.clear();
    mapFrames_.reset();
    allowCollisionsSince_.clear();
    util::TovDestroyUtil::destroyArray(_buffers);
    _buffers.clear();
    set_frames(nullptr);
    // Needed because setting null frames returns before it touches the graphic; this lowers its
    // use count.
    set_graphic(nullptr);
    if (scale) scale->destroy();
    // From here on the null scale makes drawing, resizing and sprite conversion return early.
    scale = nullptr;
    offset = util::TovDestroyUtil::put(offset);
    colorTransform = std::nullopt;
    // Otherwise a later resize would still call into this map. The destructor asks for removal
    // again, for maps that were never destroyed.
    listenToResize(false);
    shader = nullptr;
    TovBaseTilemap::destroy();
}

}  // namespace tovrina::tile
