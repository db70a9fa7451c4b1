#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tessik/LevelBudget.h"
#include "tessik/LevelSheets.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/tile/TovTilemap.h"

namespace tovrina::addons::editors::tiled {
class TiledObject;
class TiledTileLayer;
}  // namespace tovrina::addons::editors::tiled

namespace tessik {

namespace detail {
// The parser's heap before the map is read: a base of the level, so that it is taken first.
struct DocumentStart {
    int64_t xmlHeapBefore;
    DocumentStart();
};
}  // namespace detail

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
class TesTiled : private detail::DocumentStart, public tovrina::addons::editors::tiled::TiledMap {
public:
    using TiledObject = tovrina::addons::editors::tiled::TiledObject;
    using TiledTileLayer = tovrina::addons::editors::tiled::TiledTileLayer;
    using Group = tovrina::group::TovTypedGroup<tovrina::TovBasic>;
    using ObjectLoader = std::function<void(TiledObject&)>;
    // Pairs of a name text and a group: a layer whose name contains the text goes to that group, and
    // so does the copy of a layer whose property "copy" equals the text.
    using LayerGroups = std::vector<std::pair<std::string, std::shared_ptr<Group>>>;

    // Folder of the map's asset id, with a trailing "/" ("" for an id without a folder; the library
    // of an id "lib:map.tmx", "lib:", so that the sheets beside it are asked of that library).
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

    // At most this many tile maps a level: each joins the resize signal and a group, lists searched
    // on each add, so thousands of empty layers of a small file would cost time that grows faster
    // than the layers. The game's levels have 3; real ones 41.
    static constexpr int32_t MAX_TILE_MAPS = 256;

    // Builds one tile map for the layer and routes it; a layer with the property "copy" is built
    // twice, its copy first. What the tile map takes (its cells, slots of tile indices, the tile
    // objects of its cells' tiles, the sheet it draws from and the quads it draws a frame) is charged
    // to the level's budget before it is built (LevelBudget); past MAX_TILE_MAPS: "Level holds more
    // than 256 tile maps".
    void addLayer(TiledTileLayer& layer, bool useSlopes, const std::optional<LayerGroups>& layerGroups,
                  const std::optional<std::vector<int>>& slopeTiles, bool isCopy = false);
    // Hands every object of every object layer whose name contains "obj" to the object loader.
    void loadObjects();

    // What the level's parts have taken so far.
    const LevelBudget& budget() const { return budget_; }

private:
    LevelSheets sheets_;
    LevelBudget budget_;
    int32_t builtMaps_ = 0;
    // The layers whose decoded ids are charged already: a copy shares its layer's.
    std::set<const TiledTileLayer*> chargedLayers_;
};

}  // namespace tessik
