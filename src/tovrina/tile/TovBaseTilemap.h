#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tovrina/TovObject.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/tile/TileObjectList.h"
#include "tovrina/tile/TovTile.h"
#include "tovrina/tile/TovTilemapAutoTiling.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::graphics::frames {
class TovFramesCollection;
}

namespace tovrina::tile {

class TovTilemapPathFinder;

// The model of one rectangular layer of tiles: a grid of tile indices (row by row from the top-left
// cell), one tile object per tile index that gives the index its collision behaviour, and the
// operations that load, remap, query and change the grid. What needs pixels, tile sizes or screen
// coordinates is left to the drawable map (TovTilemap); here those operations raise
// "<name> must be implemented".
//
// A grid value without a tile object (negative, or at or past the number of tile objects) is no
// tile: it does not collide and is not drawn. Reads outside the grid give 0; writes outside it do
// nothing and return false.
//
// The operations live in several files: loading, queries and changes here; tile collision in
// TovBaseTilemapCollision.cpp; auto-tiling in TovBaseTilemapAutoTiling.cpp. Path finding adds its
// own file the same way.
class TovBaseTilemap : public TovObject {
public:
    using Data = std::shared_ptr<std::vector<int32_t>>;
    using TileObjects = TileObjectList;
    // A tile sheet: frames already cut, or an image the bitmap cache accepts (a graphic, a bitmap or
    // an asset id).
    using TileGraphic = std::variant<std::monostate, std::shared_ptr<graphics::frames::TovFramesCollection>,
                                     graphics::TovGraphicPtr, graphics::BitmapDataPtr, std::string>;
    // An image whose pixels are the map: a bitmap, an image class or an asset id.
    using MapGraphic = std::variant<graphics::BitmapDataPtr, graphics::TovImageClassPtr, std::string>;
    // Random numbers from 0 up to, not including, 1.
    using RandomSource = std::function<double()>;

    TovTilemapAutoTiling auto_ = TovTilemapAutoTiling::OFF;  // `auto` is a C++ keyword
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    std::optional<std::vector<int32_t>> customTileRemap;
    std::optional<std::vector<int32_t>> _randomIndices;
    std::optional<std::vector<std::vector<int32_t>>> _randomChoices;
    RandomSource _randomLambda;
    TileObjects _tileObjects;
    int32_t _startingIndex = 0;
    Data _data;
    int32_t _drawIndex = 0;
    int32_t _collideIndex = 0;

    ~TovBaseTilemap() override;

    // Loaders: each sets the grid, then runs the shared tail (auto-tiling, remap, random
    // replacement, the tile sheet and the tile objects) and returns the map.
    TovBaseTilemap* loadMapFromCSV(std::string mapData, const TileGraphic& tileGraphic, int32_t tileWidth = 0,
                                   int32_t tileHeight = 0, std::optional<TovTilemapAutoTiling> autoTile = std::nullopt,
                                   int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
    // The caller's list is copied, never kept.
    TovBaseTilemap* loadMapFromArray(const std::vector<int32_t>& mapData, int32_t widthInTiles, int32_t heightInTiles,
                                     const TileGraphic& tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                                     std::optional<TovTilemapAutoTiling> autoTile = std::nullopt,
                                     int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
    TovBaseTilemap* loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData, const TileGraphic& tileGraphic,
                                       int32_t tileWidth = 0, int32_t tileHeight = 0,
                                       std::optional<TovTilemapAutoTiling> autoTile = std::nullopt,
                                       int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
    TovBaseTilemap* loadMapFromGraphic(const MapGraphic& mapGraphic, bool invert, int32_t scale,
                                       std::vector<util::TovColor>* colorMap, const TileGraphic& tileGraphic,
                                       int32_t tileWidth = 0, int32_t tileHeight = 0,
                                       std::optional<TovTilemapAutoTiling> autoTile = std::nullopt,
                                       int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);

    // Queries and changes.
    int32_t getTile(int32_t X, int32_t Y) const;
    int32_t getTileByIndex(int32_t index) const;
    // The collision directions of the tile object at that tile index (not a grid position).
    int32_t getTileCollisions(int32_t index) const;
    // Every grid index holding the tile index, ascending; nothing when there is none.
    std::optional<std::vector<int32_t>> getTileInstances(int32_t index) const;
    bool setTile(int32_t X, int32_t Y, int32_t tile, bool updateGraphics = true);
    bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
    void setTileProperties(int32_t tile, int32_t allowCollisions = ANY, TovTile::Callback callback = nullptr,
                           TovTile::Filter callbackFilter = nullptr, int32_t range = 1);
    void setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                               std::optional<std::vector<int32_t>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int32_t>>> randomChoices = std::nullopt,
                               RandomSource randomLambda = nullptr);
    // Not simple: the live grid itself. Simple: a new list, 1 for each cell whose tile collides.
    Data getData(bool simple = false) const;
    std::shared_ptr<math::TovRect> getBounds(std::shared_ptr<math::TovRect> bounds = nullptr);
    void destroy() override;

    // Grid helpers every part of the map shares: the value at a grid index (0 outside the grid), and
    // the tile object of a grid value (null for a value without one), made when first asked for.
    // Inline: drawing and collision ask for the tile object of every cell they visit.
    int32_t valueAt(int64_t index) const;
    TovTile* tileObjectOf(int32_t value) const {
        return value < 0 ? nullptr : _tileObjects.objectAt(static_cast<size_t>(value));
    }

    // Tile collision (TovBaseTilemapCollision.cpp).
    bool overlaps(TovBasic* objectOrGroup, bool inScreenSpace = false,
                  const std::shared_ptr<TovCamera>& camera = nullptr) override;
    bool overlapsAt(double X, double Y, TovBasic* objectOrGroup, bool inScreenSpace = false,
                    const std::shared_ptr<TovCamera>& camera = nullptr) override;
    bool overlapsPoint(math::TovPoint& point, bool inScreenSpace = false,
                       const std::shared_ptr<TovCamera>& camera = nullptr) override;
    bool tileAtPointAllowsCollisions(math::TovPoint& point);
    bool tilemapOverlapsCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                                 const std::shared_ptr<TovCamera>& camera);
    bool tilemapOverlapsAtCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                                   const std::shared_ptr<TovCamera>& camera);

    // Auto-tiling (TovBaseTilemapAutoTiling.cpp): the load-time pass and the rule for one cell.
    void applyAutoTile();
    void autoTile(int32_t index);

    // Path finding (TovBaseTilemapPathFinding.cpp; the search is TovTilemapPathFinder's). Diagonal
    // policy: 0 orthogonal steps only, 2 diagonal steps that cut past no wall, any other value every
    // diagonal step.
    using PointList = std::vector<std::shared_ptr<math::TovPoint>>;
    // From start to end through the centres of the cells passed; null when no path joins them.
    std::shared_ptr<PointList> findPath(math::TovPoint& start, math::TovPoint& end, bool simplify = true,
                                        bool raySimplify = false, int32_t diagonalPolicy = 2);
    // Steps from the start cell to every cell the flood reached (walls -2, unreached -1); null when
    // the flood never came to the end cell.
    Data computePathDistance(int32_t startIndex, int32_t endIndex, int32_t diagonalPolicy, bool stopOnEnd = true);
    void walkPath(const std::vector<int32_t>& data, int32_t startIndex, PointList& points);
    void simplifyPath(PointList& points);
    void raySimplifyPath(PointList& points);
    // The search's memory, kept between queries.
    std::shared_ptr<TovTilemapPathFinder> _pathFinder;

    // What the drawable map implements.
    virtual void updateTile(int32_t index);
    virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const TileGraphic& tileGraphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual int32_t getTileIndexByCoords(math::TovPoint& coord);
    virtual std::shared_ptr<math::TovPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true);
    // True when the segment crosses no colliding tile; the first hit goes into result when given.
    virtual bool ray(math::TovPoint& start, math::TovPoint& end, math::TovPoint* result = nullptr,
                     double resolution = 1);
    bool overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flipCallbackParams = false,
                              math::TovPoint* position = nullptr) override;
    virtual void setDirty(bool dirty = true);

    // Runs after the frames change: tile objects, dimensions, then every tile's picture. While a
    // loader sets the frames it does nothing: the loader runs it once its sheet is in place, so a
    // load builds each tile object once.
    void postGraphicLoad();

protected:
    TovBaseTilemap() = default;
    // The part of construction that runs virtual operations (TovObject's, then immovable and
    // moves); call once, right after constructing.
    void initTilemap();

    void loadMapHelper(const TileGraphic& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                       std::optional<TovTilemapAutoTiling> autoTile, int32_t startingIndex, int32_t drawIndex,
                       int32_t collideIndex);
    void applyCustomRemap();
    void randomizeIndices();

private:
    bool settingLoadedSheet_ = false;  // a loader is setting its sheet (see postGraphicLoad)
};

}  // namespace tovrina::tile
