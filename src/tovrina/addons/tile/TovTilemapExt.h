#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tovrina/addons/tile/TovTileSpecial.h"
#include "tovrina/tile/TovTilemap.h"

namespace tovrina::addons::tile {

// A drawable tile map with slope tiles and special tiles.
//
// Slope tiles are tile indices declared floor slopes (northwest: the surface rises to the right;
// northeast: it falls to the right) or ceiling slopes (southwest, southeast), plain 45-degree
// diagonals unless declared gentle (half as steep, over two tiles) or steep (twice as steep). Each
// slope tile's callback is a solver that finds where the object's probe corner meets the surface
// and stands the object on it (or slides it along the underside). Special tiles draw chosen cells
// mirrored, turned or animated.
//
// Slope geometry and drawing use the tile size as loaded: the map's scale and offset play no part.
// Slopes and special tiles are set after loading (loading rebuilds the tile objects; call
// setSlopeProperties again after a reload).
class TovTilemapExt : public tovrina::tile::TovTilemap {
public:
    using TileList = std::vector<int32_t>;
    using SpecialTilePtr = std::shared_ptr<TovTileSpecial>;

    int32_t _snapping = 2;  // how far the probe reaches past the object sideways; steep surfaces' offset
    std::shared_ptr<math::TovPoint> _slopePoint;  // the surface point under (or over) the probe
    std::shared_ptr<math::TovPoint> _objPoint;    // the object's probe corner
    TileList _slopeNorthwest;
    TileList _slopeNortheast;
    TileList _slopeSouthwest;
    TileList _slopeSoutheast;
    TileList _slopeThickGentle;
    TileList _slopeThinGentle;
    TileList _slopeThickSteep;
    TileList _slopeThinSteep;
    // One entry per cell (row by row, as the grid); empty where the cell is plain. None until set.
    std::optional<std::vector<SpecialTilePtr>> _specialTiles;

    static std::shared_ptr<TovTilemapExt> create();

    // Slope set-up; a list not given keeps the current one. Declare directions first, then steepness.
    void setSlopes(std::optional<TileList> northwest = std::nullopt, std::optional<TileList> northeast = std::nullopt,
                   std::optional<TileList> southwest = std::nullopt, std::optional<TileList> southeast = std::nullopt);
    void setSlopeProperties();
    void setGentle(std::optional<TileList> thickTiles, std::optional<TileList> thinTiles);
    void setSteep(std::optional<TileList> thickTiles, std::optional<TileList> thinTiles);
    bool checkArrays(int32_t index) const;
    bool checkThickGentle(int32_t index) const;
    bool checkThinGentle(int32_t index) const;
    bool checkThickSteep(int32_t index) const;
    bool checkThinSteep(int32_t index) const;

    // The solvers, called as tile callbacks with (slope tile, object).
    void solveCollisionSlopeNorthwest(TovObject* slope, TovObject* object);
    void solveCollisionSlopeNortheast(TovObject* slope, TovObject* object);
    void solveCollisionSlopeSouthwest(TovObject* slope, TovObject* object);
    void solveCollisionSlopeSoutheast(TovObject* slope, TovObject* object);
    // Holds the surface point within the slope tile.
    void fixSlopePoint(TovObject* slope);
    void onCollideFloorSlope(TovObject* slope, TovObject* object);
    void onCollideCeilSlope(TovObject* slope, TovObject* object);

    // One entry per cell; tile ids counted as the map counts them (lowered here by the starting index).
    void setSpecialTiles(const std::vector<SpecialTilePtr>& tiles);

    bool overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flipCallbackParams = false,
                              math::TovPoint* position = nullptr) override;
    void update(double elapsed) override;
    FramesPtr set_frames(FramesPtr value) override;
    void draw() override;
    void drawTilemap(tovrina::tile::TovTilemapBuffer& buffer, const CameraPtr& camera) override;
    void destroy() override;

protected:
    enum class Slope { NORTHWEST, NORTHEAST, SOUTHWEST, SOUTHEAST };

    TovTilemapExt();

    // Steps shared by every solver: the probe corner, the surface point for the tile's steepness,
    // then fixSlopePoint. False when the tile has no surface under the probe (the solver stops).
    bool projectOntoSlope(Slope slope, TovObject& tile, TovObject& object);
    // The solver's own reach test on the points projectOntoSlope left. Virtual: the in-house slope
    // map reaches further for objects walking downhill.
    virtual bool withinReach(Slope slope, const TovObject& tile, const TovObject& object) const;

private:
    // Every solver: project, test the reach, then land the object on a floor slope or hold it under a
    // ceiling slope.
    void solveSlope(Slope slope, TovObject* tile, TovObject* object);
    // The special tile of a cell when it changes the cell's look.
    TovTileSpecial* specialAt(int64_t cell) const;
    // Replaces the lists given; the thin tiles' objects get the flags thinFlags gives their index.
    void setSteepness(TileList& thick, TileList& thin, std::optional<TileList> thickTiles,
                      std::optional<TileList> thinTiles, const std::function<int32_t(int32_t)>& thinFlags);
};

}  // namespace tovrina::addons::tile
