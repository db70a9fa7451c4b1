// The slope tile map: construction, slope and steepness set-up, special tiles, update and release.
// Slope collision is TovTilemapExtCollision.cpp, drawing TovTilemapExtDrawing.cpp.
#include "tovrina/addons/tile/TovTilemapExt.h"

#include <algorithm>
#include <utility>

#include "runtime/Numbers.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::addons::tile {

using tovrina::tile::TovTile;

namespace {

bool contains(const std::vector<int32_t>& list, int32_t index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

// Both points come from TovPoint's get and are given back in destroy.
TovTilemapExt::TovTilemapExt() : _slopePoint(math::TovPoint::get()), _objPoint(math::TovPoint::get()) {}

std::shared_ptr<TovTilemapExt> TovTilemapExt::create() {
    std::shared_ptr<TovTilemapExt> map(new TovTilemapExt());
    map->initTilemap();
    return map;
}

// ---- slopes --------------------------------------------------------------------------------------

void TovTilemapExt::setSlopes(std::optional<TileList> northwest, std::optional<TileList> northeast,
                              std::optional<TileList> southwest, std::optional<TileList> southeast) {
    // An absent list keeps the one already stored, while an empty list clears it. Properties are
    // then applied again for all four lists, not just the ones given.
    if (northwest) _slopeNorthwest = std::move(*northwest);
    if (northeast) _slopeNortheast = std::move(*northeast);
    if (southwest) _slopeSouthwest = std::move(*southwest);
    if (southeast) _slopeSoutheast = std::move(*southeast);
    setSlopeProperties();
}

// Gives each slope tile the two sides it collides on and the solver for its shape. This sets both
// sides again for thin tiles too, so setGentle and setSteep must come after setSlopes; they also
// read the slope lists to choose their side. The callbacks hold a bare this and must not outlive
// the map.
void TovTilemapExt::setSlopeProperties() {
    // The solvers are looked up when a tile calls them, so a subclass's solvers are the ones that run.
    for (int32_t index : _slopeNorthwest) {
        setTileProperties(index, DOWN | RIGHT,
                          [this](TovObject* t, TovObject* o) { solveCollisionSlopeNorthwest(t, o); });
    }
    for (int32_t index : _slopeNortheast) {
        setTileProperties(index, DOWN | LEFT,
                          [this](TovObject* t, TovObject* o) { solveCollisionSlopeNortheast(t, o); });
    }
    for (int32_t index : _slopeSouthwest) {
        setTileProperties(index, UP | RIGHT,
                          [this](TovObject* t, TovObject* o) { solveCollisionSlopeSouthwest(t, o); });
    }
    for (int32_t index : _slopeSoutheast) {
        setTileProperties(index, UP | LEFT, [this](TovObject* t, TovObject* o) { solveCollisionSlopeSoutheast(t, o); });
    }
}

void TovTilemapExt::setGentle(std::optional<TileList> thickTiles, std::optional<TileList> thinTiles) {
    // The emptier tile collides only on its full side: its top (floor) or its bottom (ceiling).
    setSteepness(_slopeThickGentle, _slopeThinGentle, std::move(thickTiles), std::move(thinTiles),
                 [this](int32_t index) {
                     return contains(_slopeSouthwest, index) || contains(_slopeSoutheast, index) ? UP : DOWN;
                 });
}

// Keeps one of the two sides set by setSlopeProperties: a northwest tile goes from DOWN | RIGHT to
// RIGHT here, where setGentle would leave it DOWN. An index found in neither western list gets
// LEFT.
void TovTilemapExt::setSteep(std::optional<TileList> thickTiles, std::optional<TileList> thinTiles) {
    // The emptier tile collides only on the side its surface leans on.
    setSteepness(_slopeThickSteep, _slopeThinSteep, std::move(thickTiles), std::move(thinTiles), [this](int32_t index) {
        return contains(_slopeSouthwest, index) || contains(_slopeNorthwest, index) ? RIGHT : LEFT;
    });
}

void TovTilemapExt::setSteepness(TileList& thick, TileList& thin, std::optional<TileList> thickTiles,
                                 std::optional<TileList> thinTiles, const std::function<int32_t(int32_t)>& thinFlags) {
    // Thick tiles are only recorded and keep the collision sides they have; the thin ones alone
    // are narrowed. Without thinTiles no tile is changed.
    if (thickTiles) thick = std::move(*thickTiles);
    if (!thinTiles) return;
    thin = std::move(*thinTiles);
    for (int32_t index : thin) {
        // An index without a tile object stays in the list but has no flags to set.
        if (TovTile* tile = tileObjectOf(index)) tile->set_allowCollisions(thinFlags(index));
    }
}

// True for a slope of any of the four shapes; the thick and thin lists play no part.
bool TovTilemapExt::checkArrays(int32_t index) const {
    return contains(_slopeNorthwest, index) || contains(_slopeNortheast, index) || contains(_slopeSouthwest, index) ||
           contains(_slopeSoutheast, index);
}

bool TovTilemapExt::checkThickGentle(int32_t index) const { return contains(_slopeThickGentle, index); }
bool TovTilemapExt::checkThinGentle(int32_t index) const { return contains(_slopeThinGentle, index); }
bool TovTilemapExt::checkThickSteep(int32_t index) const { return contains(_slopeThickSteep, index); }
bool TovTilemapExt::checkThinSteep(int32_t index) const { return contains(_slopeThinSteep, index); }

// ---- special tiles -------------------------------------------------------------------------------

void TovTilemapExt::setSpecialTiles(const std::vector<SpecialTilePtr>& tiles) {
    // Replaces any earlier list. Entries match cells by position, which is why a plain or null
    // tile still takes up a slot as nullptr.
    _specialTiles.emplace();
    _specialTiles->reserve(tiles.size());
    for (const SpecialTilePtr& tile : tiles) {
        if (!tile || !tile->isSpecial()) {
            _specialTiles->push_back(nullptr);
            continue;
        }
        // The owner counts tile ids as the map does; the sheet counts from 0.
        tile->set_currTileId(runtime::subInt32(tile->currTileId, _startingIndex));
        // Comes after the id shift so that the frame is looked up with the sheet's id. With
        // _startingIndex 1, map id 5 becomes frame 4. The shift is written into the tile object
        // itself, so each object must arrive with map ids and stand in one cell only.
        tile->set_frames(frames);
        if (tile->animation) {
            // The animation's ids need the same shift, since the tile's update copies them into
            // currTileId and looks up frames with them.
            for (int32_t& id : tile->animation->frames) id = runtime::subInt32(id, _startingIndex);
        }
        _specialTiles->push_back(tile);
    }
}

// Returns nullptr for a cell out of range, an empty slot or a tile with neither flip, turn nor
// animation. isSpecial is asked again because the tile's public fields can change after
// setSpecialTiles. The pointer is not owning and lasts only as long as the list keeps the tile.
TovTileSpecial* TovTilemapExt::specialAt(int64_t cell) const {
    if (!_specialTiles || cell < 0 || cell >= static_cast<int64_t>(_specialTiles->size())) return nullptr;
    TovTileSpecial* special = (*_specialTiles)[static_cast<size_t>(cell)].get();
    return special && special->isSpecial() ? special : nullptr;
}

void TovTilemapExt::update(double elapsed) {
    TovObject::update(elapsed);
    if (!_specialTiles) return;
    for (const SpecialTilePtr& tile : *_specialTiles) {
        // Tiles that are merely flipped or turned have nothing to advance and are passed over.
        if (tile && tile->hasAnimation()) tile->update(elapsed);
    }
}

TovTilemapExt::FramesPtr TovTilemapExt::set_frames(FramesPtr value) {
    // The base must run first, because the loop hands on the frames member rather than value. A
    // null value leaves the special tiles with the sheet they had.
    TovTilemap::set_frames(value);
    if (value && _specialTiles) {
        for (const SpecialTilePtr& tile : *_specialTiles) {
            if (tile) tile->set_frames(frames);
        }
    }
    return value;
}

void TovTilemapExt::destroy() {
    // Assigning the result of put replaces the member, so the map does not go on using a point it
    // has given back.
    _slopePoint = util::TovDestroyUtil::put(_slopePoint);
    _objPoint = util::TovDestroyUtil::put(_objPoint);
    for (TileList* list : {&_slopeNorthwest, &_slopeNortheast, &_slopeSouthwest, &_slopeSoutheast, &_slopeThickGentle,
                           &_slopeThinGentle, &_slopeThickSteep, &_slopeThinSteep}) {
        list->clear();
    }
    TovTilemap::destroy();
    if (_specialTiles) util::TovDestroyUtil::destroyArray(*_specialTiles);
    // With the list gone, specialAt returns nullptr for every cell and update stops after its base
    // call.
    _specialTiles = std::nullopt;
}

}  // namespace tovrina::addons::tile
