/*
 * Turns a parsed Tiled map into tile maps sorted into groups. The constructor charges the document
 * to the level's budget, fits the camera and world bounds, then sends each tile layer through
 * addLayer, which finds its tile set, charges what it will cost, builds the tile map and files it.
 * The map's objects wait until the caller runs loadObjects. Budget, sheets and the count of built
 * maps are shared by all layers of one level.
 */
#include "tessik/TesTiled.h"

#include "platform/assets/AssetId.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Trace.h"
#include "tessik/SkarnTilemapExt.h"
#include "tessik/XmlHeap.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/editors/tiled/TiledLayerType.h"
#include "tovrina/addons/editors/tiled/TiledObject.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tile/TovTilemap.h"
#include "tovrina/tile/TovTilemapAutoTiling.h"

namespace tessik {

using namespace tovrina::addons::editors::tiled;
using tovrina::TovG;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The image file's name as the map names it, without the folder written there; a name without an
// extension keeps the dot that would part it from one.
std::string fileNameOf(const std::string& source) {
    const std::string file(platform::assets::AssetId::fileName(source));
    return file.find('.') == std::string::npos ? file + "." : file;
}

}  // namespace

// As the first base it is constructed before TiledMap parses anything; the call also switches the
// parser to the counting allocator if nothing did so earlier.
detail::DocumentStart::DocumentStart() : xmlHeapBefore(XmlHeap::allocated()) {}

TesTiled::TesTiled(const std::string& level, ObjectLoader loader, const std::optional<LayerGroups>& layerGroups,
                   bool setCameraBounds, bool useSlopes, const std::optional<std::vector<int>>& slopeTiles)
    : TiledMap(level, std::string(platform::assets::AssetId::folder(level))), objectLoader(std::move(loader)) {
    c_PATH_LEVEL_TILESHEETS = platform::assets::AssetId::folder(level);
    // The difference is all the parser took while the TiledMap base was built, blocks given back
    // included, as the counter only goes up: a mark of 5,000 and a reading of 65,000 charge 60,000
    // bytes.
    budget_.charge(LevelBudget::Part::Document, XmlHeap::allocated() - xmlHeapBefore);
    foregroundTiles = std::make_shared<Group>();
    objectsLayer = std::make_shared<Group>();
    backgroundTiles = std::make_shared<Group>();
    collidableTileLayers = std::make_shared<Group>();
    if (setCameraBounds && TovG::camera) TovG::camera->setScrollBoundsRect(0, 0, fullWidth, fullHeight, true);
    if (TovG::worldBounds) TovG::worldBounds->set(0, 0, fullWidth, fullHeight);
    // The loop reads the list anew: nothing here changes it, but layers are shared with the map.
    for (size_t i = 0; i < layers.size(); ++i) {
        auto layer = layers[i];
        if (layer->type != TiledLayerType::TILE) continue;
        addLayer(static_cast<TiledTileLayer&>(*layer), useSlopes, layerGroups, slopeTiles, false);
    }
}

void TesTiled::addLayer(TiledTileLayer& layer, bool useSlopes, const std::optional<LayerGroups>& layerGroups,
                        const std::optional<std::vector<int>>& slopeTiles, bool isCopy) {
    auto copy = layer.properties ? layer.properties->get("copy") : std::nullopt;
    // The nested call has isCopy true, which keeps it from nesting again. It finishes before this
    // layer's own tile map is begun, so the copy joins its group first.
    if (copy && !isCopy) addLayer(layer, useSlopes, layerGroups, slopeTiles, true);

    auto setName = layer.properties ? layer.properties->get("set") : std::nullopt;
    if (!setName)
        throw runtime::Error("'set' property not defined for the '" + layer.name +
                             "' layer. Please add the property to the layer.");
    auto found = tilesets.find(*setName);
    if (found == tilesets.end() || !found->second)
        throw runtime::Error("Tileset '" + *setName + " not found. Did you misspell the 'set' property in " +
                             layer.name + "' layer?");
    const TiledTileSet& tileset = *found->second;
    // Copies pass through here and count too; the 256th tile map is still built, the next one
    // throws.
    if (++builtMaps_ > MAX_TILE_MAPS)
        throw runtime::Error("Level holds more than " + std::to_string(MAX_TILE_MAPS) + " tile maps");
    // The reader bounds what the layers decode; a copy builds the same ids into a second tile map.
    const std::vector<int32_t>& ids = layer.get_tileArray();
    int64_t cells = static_cast<int64_t>(ids.size() * sizeof(int32_t));
    // The insert succeeds only the first time a layer comes by, so its decoded arrays are charged
    // once, in the copy's call if there is one. The ids are charged for each tile map: 5,000 cells
    // cost 20,000 bytes every time.
    if (chargedLayers_.insert(&layer).second) {
        cells += static_cast<int64_t>(layer.tileArray->capacity() * sizeof(int32_t) +
                                      layer.tiles.capacity() * sizeof(layer.tiles[0]));
    }
    budget_.charge(LevelBudget::Part::Cells, cells);
    budget_.charge(LevelBudget::Part::TileMaps, LevelBudget::BYTES_PER_TILE_MAP);

    // Only the image's file name is kept: in the map "maps/one.tmx" the source "../art/tiles.png"
    // becomes "maps/tiles.png".
    std::string imagePath = c_PATH_LEVEL_TILESHEETS + fileNameOf(tileset.imageSource.value_or(""));
    LevelSheets::FramesPtr frames = sheets_.framesOf(imagePath, tileset, budget_);
    const int64_t indices = tovrina::tile::TovTilemap::tileObjectsOfLoad(frames, tileset.firstGID);
    budget_.charge(LevelBudget::Part::TileIndices, tovrina::tile::TileObjectList::slotBytes(indices));
    const auto held = tovrina::tile::TovTilemap::tileObjectsHeldBy(ids, indices);
    budget_.charge(LevelBudget::Part::TileObjects, held.objects * LevelBudget::BYTES_PER_TILE_OBJECT +
                                                       held.pages * tovrina::tile::TileObjectList::PAGE_BYTES);
    if (frames && !frames->frames.empty()) {
        const auto& list = tovrina::TovCamera::defaultCameras;
        const tovrina::TovCameraList cameras = list ? *list : tovrina::TovCameraList{};
        budget_.charge(LevelBudget::Part::Drawing, tovrina::tile::TovTilemap::cellsDrawnPerFrame(
                                                       tileset.tileWidth, tileset.tileHeight, width, height, cameras) *
                                                       LevelBudget::BYTES_PER_DRAWN_CELL);
    }

    std::shared_ptr<tovrina::tile::TovTilemap> tilemap;
    std::shared_ptr<SkarnTilemapExt> slopes;
    if (useSlopes) tilemap = slopes = SkarnTilemapExt::create();
    else tilemap = tovrina::tile::TovTilemap::create();
    tilemap->loadMapFromArray(ids, width, height, frames, tileset.tileWidth, tileset.tileHeight,
                              tovrina::tile::TovTilemapAutoTiling::OFF, tileset.firstGID, 1, 1);
    // The name alone decides here, before routing, so a "cl" layer gets its slopes whichever group
    // it ends in. Entries the list lacks become tile 0: {5, 6} sets 5, 6, 0, 0.
    if (slopes && slopeTiles && contains(layer.name, "cl")) {
        auto tile = [&](size_t i) { return std::vector<int32_t>{i < slopeTiles->size() ? (*slopeTiles)[i] : 0}; };
        slopes->setSlopes(tile(0), tile(1), tile(2), tile(3));
        runtime::trace("TesTiled", 137, runtime::toString(ids.size() > 23 ? ids[23] : 0));
    }
    tilemap->useScaleHack = false;

    bool routed = false;
    if (layerGroups) {
        // Every pair is tried, so one tile map can join several groups. An original matches by
        // part of its name, a copy only by its whole "copy" value. A pair with a null group is no
        // match, and without a match the default groups below apply.
        for (const auto& [name, group] : *layerGroups) {
            bool byName = !isCopy && contains(layer.name, name);
            bool byCopy = isCopy && copy && *copy == name;
            if ((byName || byCopy) && group) {
                group->add(tilemap);
                routed = true;
            }
        }
    }
    if (!routed) {
        // The order settles names that hold both texts: "fg_cl" goes to the foreground, not to the
        // collision group.
        if (contains(layer.name, "fg")) foregroundTiles->add(tilemap);
        else if (contains(layer.name, "cl")) collidableTileLayers->add(tilemap);
        else backgroundTiles->add(tilemap);
    }

    tilemap->set_visible(layer.visible);
    // Tested last so that it overrides the visible flag; a layer at opacity 0.9 is hidden
    // outright, not drawn faintly.
    if (layer.opacity < 1) tilemap->set_visible(false);
}

void TesTiled::loadObjects() {
    for (size_t i = 0; i < layers.size(); ++i) {
        auto layer = layers[i];
        if (layer->type != TiledLayerType::OBJECT || !contains(layer->name, "obj")) continue;
        auto& objects = static_cast<TiledObjectLayer&>(*layer).objects;
        // The size is read anew on each pass, so objects the loader appends to this layer are
        // handed over too.
        for (size_t k = 0; k < objects.size(); ++k) {
            auto object = objects[k];
            if (objectLoader && object) objectLoader(*object);
        }
    }
}

}  // namespace tessik
