#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tessik/LevelSheets.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/tile/TovTilemap.h"

namespace tovrina::addons::editors::tiled {
class TiledObject;
class TiledTileLayer;
}  // namespace tovrina::addons::editors::tiled

namespace tessik {

// A level read from a Tiled map file and turned into what a state adds and collides with: one
// drawable tile map per tile layer, sorted by the layer's name into background, foreground and
// collision groups (or into groups the caller names), with the camera's scroll bounds and the world
// bounds fitted to the map. The objects of the map's object layers are handed to a callback later,
// once the caller has put the groups in place.
//
// Map conventions: each tile layer has the property "set" naming its tile set; the tile set's image
// lies in the map file's own folder, where the paths of external tile-set files start too; layers
// whose name contains "fg" are foreground, "cl" collision, any other background; object layers whose
// name contains "obj" hold the level's objects.
class TesTiled : public tovrina::addons::editors::tiled::TiledMap {
public:
    using TiledObject = tovrina::addons::editors::tiled::TiledObject;
    using TiledTileLayer = tovrina::addons::editors::tiled::TiledTileLayer;
    using Group = tovrina::group::TovTypedGroup<tovrina::TovBasic>;
    using ObjectLoader = std::function<void(TiledObject&)>;
    // Pairs of a name text and a group: a layer whose name contains the text goes to that group, and
    // so does the copy of a layer whose property "copy" equals the text.
    using LayerGroups = std::vector<std::pair<std::string, std::shared_ptr<Group>>>;

    // Folder of the map's asset id, with a trailing "/" ("" for an id without a folder).
    std::string c_PATH_LEVEL_TILESHEETS;
    std::shared_ptr<Group> foregroundTiles;
    std::shared_ptr<Group> objectsLayer;  // made empty and never filled
    std::shared_ptr<Group> backgroundTiles;
    std::shared_ptr<Group> collidableTileLayers;
    ObjectLoader objectLoader;

    // Reads the map and builds its tile layers. Errors of the map reader, a tile layer without the
    // property "set" and a "set" that names no tile set abandon the level.
    TesTiled(const std::string& level, ObjectLoader objectLoader,
             const std::optional<LayerGroups>& layerGroups = std::nullopt, bool setCameraBounds = true,
             bool useSlopes = false, const std::optional<std::vector<int>>& slopeTiles = std::nullopt);

    // What the tile maps of one level may take together, copies counted again: a map file of a few
    // kilobytes could otherwise declare thousands of layers, many layers over a huge first tile id, or
    // cells of thousands of distinct tiles, and make the level take gigabytes. Each is bounded at what
    // it really costs: a tile map joins lists that are searched on each add; a cell holds four bytes;
    // a tile index no cell holds costs a pointer in TileObjectList's pages; a distinct tile that
    // cells hold costs a tile object (about a kilobyte). Real levels of 41 layers over 22 tile sets
    // hold 7,647 distinct tiles; the game's have 3 tile maps and 117 tile indices.
    static constexpr int32_t MAX_TILE_MAPS = 256;
    static constexpr int64_t MAX_TILE_INDICES = tovrina::tile::TovTilemap::MAX_TILE_OBJECTS;
    static constexpr int64_t MAX_HELD_TILES = int64_t{1} << 16;

    // Builds one tile map for the layer and routes it; a layer with the property "copy" is built
    // twice, its copy first. Each bound of the level is checked before the tile map that would pass
    // it is built: past MAX_TILE_MAPS, "Level holds more than MAX_TILE_MAPS tile maps"; past
    // MAX_CELLS cells, "Level of <n> tile maps holds more than MAX_CELLS tiles"; the bounds of its
    // tile sheets (LevelSheets); past MAX_TILE_INDICES tile indices, "Level of <n> tile maps takes
    // more than MAX_TILE_INDICES tile indices"; past MAX_HELD_TILES distinct tiles held by the cells
    // of its tile maps, "Level of <n> tile maps holds more than MAX_HELD_TILES distinct tiles".
    void addLayer(TiledTileLayer& layer, bool useSlopes, const std::optional<LayerGroups>& layerGroups,
                  const std::optional<std::vector<int>>& slopeTiles, bool isCopy = false);
    // Hands every object of every object layer whose name contains "obj" to the object loader.
    void loadObjects();

private:
    static std::string folderOf(const std::string& path);
    // Count the next tile map, its cells, its tile indices and the distinct tiles its cells hold
    // before it is built; each raises past the level's bound.
    void countBuiltMap();
    void countBuiltCells(size_t cells);
    void countBuiltTileIndices(int64_t indices);
    void countHeldTiles(int64_t tiles);

    LevelSheets sheets_;
    int32_t builtMaps_ = 0;
    int64_t builtCells_ = 0;
    int64_t builtTileIndices_ = 0;
    int64_t heldTiles_ = 0;
};

}  // namespace tessik
