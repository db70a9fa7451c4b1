/*
 * Turns CSV text, arrays or a picture into a flat grid of tile values, stored row by row, and
 * reads and changes the cells of that grid. The loaders set the data and the size in tiles and end
 * in loadMapHelper, which auto-tiles, remaps and randomizes the values, caches the sheet and then
 * builds the tile objects, the dimensions and the map. Custom mappings are applied during that
 * load, so they must be set before it. Sheets, tile objects, rays and overlaps belong to the
 * drawable map; the versions here throw.
 */
#include "tovrina/tile/TovBaseTilemap.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovArrayUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::tile {

using runtime::Error;

namespace {

// Being noreturn, it lets the stubs at the end that have a result type do without a return
// statement.
[[noreturn]] void mustBeImplemented(const char* operation) {
    throw Error(std::string(operation) + " must be implemented");
}

// Lines split at every line break (CR LF, CR or LF), the blanks and tabs on both sides of each break
// going with it; empty lines dropped.
std::vector<std::string> csvLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    auto blankOrTab = [](char c) { return c == ' ' || c == '\t'; };
    // A start equal to the size is allowed: text ending in a break gets one more round, which
    // finds an empty line, drops it and stops.
    while (start <= text.size()) {
        size_t brk = text.find_first_of("\r\n", start);
        size_t end = brk == std::string::npos ? text.size() : brk;
        size_t lineEnd = end;
        // Blanks go only where a break follows, so "1 \n 2 " gives "1" and "2 ", the last blank
        // staying.
        if (brk != std::string::npos) {
            while (lineEnd > start && blankOrTab(text[lineEnd - 1])) --lineEnd;
        }
        if (lineEnd > start) lines.push_back(text.substr(start, lineEnd - start));
        if (brk == std::string::npos) break;
        // CR LF counts as one break. For a CR that is the last character, compare sees just that
        // one and the step is 1.
        size_t next = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
        while (next < text.size() && blankOrTab(text[next])) ++next;
        start = next;
    }
    return lines;
}

// Empty cells are kept, so "1,,2" gives three, and even an empty line gives one; the result is
// never empty.
std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return cells;
        start = comma + 1;
    }
}

}  // namespace

TovBaseTilemap::~TovBaseTilemap() = default;

void TovBaseTilemap::initTilemap() {
    init(0, 0, 0, 0);
    tovrinaType = TILEMAP;
    set_immovable(true);
    set_moves(false);
}

// ---- loading -------------------------------------------------------------------------------------

TovBaseTilemap* TovBaseTilemap::loadMapFromCSV(std::string mapData, const TileGraphic& tileGraphic, int32_t tileWidth,
                                               int32_t tileHeight, std::optional<TovTilemapAutoTiling> autoTile,
                                               int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    // The text is tried as an asset id first and read as CSV itself only when no such asset
    // exists. An asset without text gives an empty map.
    if (platform::assets::Assets::exists(mapData)) mapData = platform::assets::Assets::getText(mapData).value_or("");
    // A new vector for each load, so whoever holds the one from getData keeps the old grid.
    _data = std::make_shared<std::vector<int32_t>>();
    std::vector<std::string> lines = csvLines(mapData);
    heightInTiles = static_cast<int32_t>(std::min<size_t>(lines.size(), INT32_MAX));
    widthInTiles = 0;
    for (size_t row = 0; row < lines.size(); ++row) {
        std::string line = lines[row];
        // Just one closing comma is dropped: "1,2," has two cells, while "1,2,," has three, the
        // last of them empty.
        if (!line.empty() && line.back() == ',') line.pop_back();
        std::vector<std::string> cells = splitCommas(line);
        // The first row fixes the width, since a split gives at least one cell. Longer rows are
        // cut to it; a shorter one fails below, with "null" as the missing cell.
        if (widthInTiles == 0) widthInTiles = static_cast<int32_t>(std::min<size_t>(cells.size(), INT32_MAX));
        for (int32_t column = 0; column < widthInTiles; ++column) {
            auto cell = static_cast<size_t>(column) < cells.size()
                            ? std::optional<std::string>(cells[static_cast<size_t>(column)])
                            : std::nullopt;
            auto value = cell ? runtime::parseLeadingInteger(*cell) : std::nullopt;
            if (!value) {
                throw Error("String in row " + std::to_string(row) + ", column " + std::to_string(column) +
                            " is not a valid integer: \"" + cell.value_or("null") + "\"");
            }
            // Negative numbers load as 0 here, so "-5" becomes 0; loadMapFromArray keeps them as
            // they are.
            _data->push_back(std::max(runtime::saturateInt32(*value), 0));
        }
    }
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

TovBaseTilemap* TovBaseTilemap::loadMapFromArray(const std::vector<int32_t>& mapData, int32_t widthInTiles_,
                                                 int32_t heightInTiles_, const TileGraphic& tileGraphic,
                                                 int32_t tileWidth, int32_t tileHeight,
                                                 std::optional<TovTilemapAutoTiling> autoTile, int32_t startingIndex,
                                                 int32_t drawIndex, int32_t collideIndex) {
    widthInTiles = widthInTiles_;
    heightInTiles = heightInTiles_;
    // A copy, so later changes to the caller's vector do not reach the map. Its length is not
    // compared with the given size; cells past its end read as 0.
    _data = std::make_shared<std::vector<int32_t>>(mapData);
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

TovBaseTilemap* TovBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                                   const TileGraphic& tileGraphic, int32_t tileWidth,
                                                   int32_t tileHeight, std::optional<TovTilemapAutoTiling> autoTile,
                                                   int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    // No rows: an empty map (there is no first row to take the width from).
    widthInTiles = mapData.empty() ? 0 : static_cast<int32_t>(mapData[0].size());
    heightInTiles = static_cast<int32_t>(mapData.size());
    // Rows should be equally long: the width is that of the first row, and a cell is later found
    // at row times width plus column.
    _data = std::make_shared<std::vector<int32_t>>(util::TovArrayUtil::flatten2DArray(mapData));
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

TovBaseTilemap* TovBaseTilemap::loadMapFromGraphic(const MapGraphic& mapGraphic, bool invert, int32_t scale,
                                                   std::vector<util::TovColor>* colorMap,
                                                   const TileGraphic& tileGraphic, int32_t tileWidth,
                                                   int32_t tileHeight, std::optional<TovTilemapAutoTiling> autoTile,
                                                   int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    // Stays null when the image class has no constructor or the asset id is unknown, and is handed
    // on like that.
    graphics::BitmapDataPtr bitmap;
    if (auto* b = std::get_if<graphics::BitmapDataPtr>(&mapGraphic)) {
        bitmap = *b;
    } else if (auto* c = std::get_if<graphics::TovImageClassPtr>(&mapGraphic)) {
        if (*c && (*c)->construct) bitmap = (*c)->construct(0, 0);
    } else if (auto* id = std::get_if<std::string>(&mapGraphic)) {
        if (platform::assets::Assets::exists(*id)) bitmap = platform::assets::Assets::getBitmapData(*id);
    }
    std::string csv = util::TovStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap);
    return loadMapFromCSV(csv, tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
}

void TovBaseTilemap::loadMapHelper(const TileGraphic& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                   std::optional<TovTilemapAutoTiling> autoTile, int32_t startingIndex,
                                   int32_t drawIndex, int32_t collideIndex) {
    // Counts the values held, not width times height; the remapping and randomizing loops run to
    // this number.
    totalTiles = static_cast<int32_t>(std::min<size_t>(_data->size(), INT32_MAX));
    auto_ = autoTile.value_or(TovTilemapAutoTiling::OFF);
    _startingIndex = startingIndex <= 0 ? 0 : startingIndex;
    // Auto-tile values show frame value - 1, drawn and colliding from 1 on.
    if (auto_ != TovTilemapAutoTiling::OFF) {
        _startingIndex = 1;
        drawIndex = 1;
        collideIndex = 1;
    }
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;
    // The order counts: the remap sees auto-tiled values and the random step sees remapped ones.
    // With a table that turns 2 into 5, a random index of 5 also catches the cells that held 2.
    applyAutoTile();
    applyCustomRemap();
    randomizeIndices();
    // Setting the sheet would build the tile objects only for the line below to build them again.
    {
        // The destructor clears the flag even if cacheGraphics throws. Left set, it would make
        // every later postGraphicLoad return at once.
        struct Setting {
            bool& flag;
            ~Setting() { flag = false; }
        } setting{settingLoadedSheet_ = true};
        cacheGraphics(tileWidth, tileHeight, tileGraphic);
    }
    // Must stand after the block above: inside it the flag is still set and this call would do
    // nothing.
    postGraphicLoad();
}

void TovBaseTilemap::postGraphicLoad() {
    if (settingLoadedSheet_) return;
    initTileObjects();
    computeDimensions();
    updateMap();
}

void TovBaseTilemap::applyCustomRemap() {
    if (!customTileRemap || !_data) return;
    const auto& table = *customTileRemap;
    // Each value is looked up once, and values past the table stay. With the table {0, 7, 9}, 1
    // becomes 7 and 5 stays 5. The signed 64-bit comparison lets negative values in; against an
    // unsigned size, -1 would count as huge and be left alone.
    for (int32_t i = 0; i < totalTiles; ++i) {
        int32_t& v = (*_data)[static_cast<size_t>(i)];
        // A negative value lies outside the table and becomes 0.
        if (v < static_cast<int64_t>(table.size())) v = v < 0 ? 0 : table[static_cast<size_t>(v)];
    }
}

void TovBaseTilemap::randomizeIndices() {
    if (!_randomIndices || !_data) return;
    // A source given with the mappings replaces the game's random numbers, for example to get the
    // same map again.
    RandomSource random = _randomLambda;
    if (!random) random = [] { return TovG::random->float_(); };
    const auto& indices = *_randomIndices;
    for (int32_t i = 0; i < totalTiles; ++i) {
        int32_t& cell = (*_data)[static_cast<size_t>(i)];
        // Matching goes by the value before any choice, so a chosen value is not matched again. If
        // an index is listed twice, each match takes a draw and the last one decides.
        const int32_t old = cell;
        int32_t value = old;
        for (size_t j = 0; j < indices.size(); ++j) {
            if (indices[j] != old) continue;
            double x = random();
            // A position without a choice list, or a draw outside the list, gives 0, as an empty list does.
            const std::vector<int32_t>* choices =
                _randomChoices && j < _randomChoices->size() ? &(*_randomChoices)[j] : nullptr;
            // The draw is scaled to the list's length: 0.5 with the choices {3, 4, 5} gives 1.5,
            // so position 1 and the value 4. A draw of 1 would give position 3, which is outside.
            int32_t k = choices ? runtime::toInt32(x * static_cast<double>(choices->size())) : 0;
            value =
                choices && k >= 0 && static_cast<size_t>(k) < choices->size() ? (*choices)[static_cast<size_t>(k)] : 0;
        }
        cell = value;
    }
}

// ---- queries and changes -------------------------------------------------------------------------

int32_t TovBaseTilemap::valueAt(int64_t index) const {
    // The bounds check behind the reading methods: without data or outside it the answer is 0,
    // which cannot be told from a cell that holds 0.
    if (!_data || index < 0 || index >= static_cast<int64_t>(_data->size())) return 0;
    return (*_data)[static_cast<size_t>(index)];
}

// The index is worked out in 64 bits, so large coordinates cannot wrap round to a real cell.
int32_t TovBaseTilemap::getTile(int32_t X, int32_t Y) const {
    return valueAt(static_cast<int64_t>(Y) * widthInTiles + X);
}

int32_t TovBaseTilemap::getTileByIndex(int32_t index) const { return valueAt(index); }

// The index is a tile value here, not a cell as in getTileByIndex. A value without a tile object
// gives NONE.
int32_t TovBaseTilemap::getTileCollisions(int32_t index) const {
    TovTile* tile = tileObjectOf(index);
    return tile ? tile->allowCollisions : NONE;
}

// Gives the cells that hold this tile value, in ascending order, or no list at all, rather than an
// empty one, when there are none.
std::optional<std::vector<int32_t>> TovBaseTilemap::getTileInstances(int32_t index) const {
    std::optional<std::vector<int32_t>> found;
    const int64_t cells = static_cast<int64_t>(std::max(widthInTiles, 0)) * std::max(heightInTiles, 0);
    for (int64_t i = 0; i < cells; ++i) {
        if (valueAt(i) != index) continue;
        if (!found) found.emplace();
        found->push_back(static_cast<int32_t>(i));
    }
    return found;
}

bool TovBaseTilemap::setTile(int32_t X, int32_t Y, int32_t tile, bool updateGraphics) {
    if (X >= widthInTiles || Y >= heightInTiles) return false;
    int64_t index = static_cast<int64_t>(Y) * widthInTiles + X;
    // An index that does not fit 32 bits is refused, as narrowing it could point at another cell.
    if (index < INT32_MIN || index > INT32_MAX) return false;
    return setTileByIndex(static_cast<int32_t>(index), tile, updateGraphics);
}

bool TovBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics) {
    // Nothing is written outside the grid, below it included.
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
    (*_data)[static_cast<size_t>(index)] = tile;
    // Without the update only the value is stored: nothing is marked dirty, and under auto-tiling
    // the neighbours keep their values.
    if (!updateGraphics) return true;
    setDirty(true);
    if (auto_ == TovTilemapAutoTiling::OFF) {
        // updateTile takes a tile value, not a cell index.
        updateTile(tile);
        return true;
    }
    // The auto-tile values of the 3 × 3 block around the cell depend on it.
    const int32_t row = runtime::divInt32(index, widthInTiles);
    // In a map 10 wide, cell 23 is row 2, column 3, and the block is cells 12 to 14, 22 to 24 and
    // 32 to 34.
    const int32_t column = runtime::modInt32(index, widthInTiles);
    for (int32_t r = row - 1; r <= row + 1; ++r) {
        for (int32_t c = column - 1; c <= column + 1; ++c) {
            // Tested by row and column, because next to the left edge index minus 1 is the last
            // cell of the row above.
            if (r < 0 || r >= heightInTiles || c < 0 || c >= widthInTiles) continue;
            int64_t cell = static_cast<int64_t>(r) * widthInTiles + c;
            // The data may be shorter than the grid, so the cell is checked against it too.
            if (cell >= static_cast<int64_t>(_data->size())) continue;
            autoTile(static_cast<int32_t>(cell));
            // Read again after autoTile, which may have changed the value.
            updateTile((*_data)[static_cast<size_t>(cell)]);
        }
    }
    return true;
}

void TovBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions, TovTile::Callback callback,
                                       TovTile::Filter callbackFilter, int32_t range) {
    if (range <= 0) range = 1;
    const int32_t end = runtime::addInt32(tile, range);
    const int32_t count = static_cast<int32_t>(std::min<size_t>(_tileObjects.size(), INT32_MAX));
    // The end is exclusive, so it may equal the count: with 16 objects, tile 12 and range 4 pass,
    // while range 5 gives 17 and throws. The check comes before the loop, so no tile is changed on
    // failure.
    if (end > count) {
        throw Error("Index " + std::to_string(end) + " exceeds the maximum tile index of " + std::to_string(count) +
                    ". Please verfiy the Tile (" + std::to_string(tile) + ") and Range (" + std::to_string(range) +
                    ") parameters.");
    }
    for (int32_t i = tile; i < end; ++i) {
        TovTile* object = tileObjectOf(i);
        if (!object) continue;
        object->set_allowCollisions(allowCollisions);
        // Callback and filter are replaced even by empty ones, so a call meant to change just the
        // collisions also drops them.
        object->callbackFunction = callback;
        object->filter = callbackFilter;
    }
}

void TovBaseTilemap::setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                                           std::optional<std::vector<int32_t>> randomIndices,
                                           std::optional<std::vector<std::vector<int32_t>>> randomChoices,
                                           RandomSource randomLambda) {
    // All four settings are replaced together, and one not given is switched off. The grid already
    // loaded is not touched.
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    // Choice list j belongs to random index j. Fewer lists than indices pass this check; cells
    // matching an index without a list become 0.
    if (_randomIndices && (!_randomChoices || _randomChoices->empty())) {
        throw Error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
            "documentation of "
            "'setCustomTileMappings' function.");
    }
}

TovBaseTilemap::Data TovBaseTilemap::getData(bool simple) const {
    // The plain form hands out the map's own vector, so writing to it changes the map without any
    // redraw. The simple form is a separate list of 0 and 1, and without data both are null.
    if (!simple || !_data) return _data;
    auto collides = std::make_shared<std::vector<int32_t>>(_data->size(), 0);
    for (size_t i = 0; i < _data->size(); ++i) {
        TovTile* tile = tileObjectOf((*_data)[i]);
        (*collides)[i] = tile && tile->allowCollisions > 0 ? 1 : 0;
    }
    return collides;
}

std::shared_ptr<math::TovRect> TovBaseTilemap::getBounds(std::shared_ptr<math::TovRect> bounds) {
    // A rectangle passed in is filled and returned itself; one is fetched only when none is given.
    if (!bounds) bounds = math::TovRect::get();
    bounds->set(x, y, get_width(), get_height());
    return bounds;
}

void TovBaseTilemap::destroy() {
    // From here on reads give 0 and setTileByIndex returns false, as both test for missing data. A
    // vector still held elsewhere lives on.
    _data = nullptr;
    TovObject::destroy();
}

// ---- what the drawable map implements ------------------------------------------------------------

void TovBaseTilemap::updateTile(int32_t) { mustBeImplemented("updateTile"); }
// Every load calls cacheGraphics, initTileObjects, computeDimensions and updateMap, so a map must
// supply these four before it can load anything.
void TovBaseTilemap::cacheGraphics(int32_t, int32_t, const TileGraphic&) { mustBeImplemented("cacheGraphics"); }
void TovBaseTilemap::initTileObjects() { mustBeImplemented("initTileObjects"); }
void TovBaseTilemap::updateMap() { mustBeImplemented("updateMap"); }
void TovBaseTilemap::computeDimensions() { mustBeImplemented("computeDimensions"); }
int32_t TovBaseTilemap::getTileIndexByCoords(math::TovPoint&) { mustBeImplemented("getTileIndexByCoords"); }
std::shared_ptr<math::TovPoint> TovBaseTilemap::getTileCoordsByIndex(int32_t, bool) {
    mustBeImplemented("getTileCoordsByIndex");
}
bool TovBaseTilemap::ray(math::TovPoint&, math::TovPoint&, math::TovPoint*, double) { mustBeImplemented("ray"); }
bool TovBaseTilemap::overlapsWithCallback(TovObject*, const SeparateCallback&, bool, math::TovPoint*) {
    mustBeImplemented("overlapsWithCallback");
}
// setTileByIndex calls this before updateTile whenever it is asked to update graphics, with or
// without auto-tiling.
void TovBaseTilemap::setDirty(bool) { mustBeImplemented("setDirty"); }

}  // namespace tovrina::tile
