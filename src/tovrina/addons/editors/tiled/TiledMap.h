#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tovrina/addons/editors/tiled/TiledGidOwners.h"
#include "tovrina/addons/editors/tiled/TiledLayer.h"
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"
#include "tovrina/addons/editors/tiled/TiledXml.h"

namespace tovrina::addons::editors::tiled {

// A Tiled (TMX) map read into plain objects: the map's attributes and properties, its tile sets and
// its layers in document order. The constructor reads everything; the map only reads, and every
// fault of the document is an error that abandons the whole map.
class TiledMap {
public:
    // At most this many cells (5,242,880, 5 × 2^20: about 2289 × 2289) in the map and in any one
    // layer as declared, and at most this many tile ids decoded from the data of all the map's tile
    // layers together, whatever their declared sizes: what is decoded is what takes memory, and a
    // few hundred bytes of file could otherwise inflate to gigabytes, or many small layers of one
    // file each to the most one layer may hold. Maps of 2100 × 2100 cells (4,410,000), or four
    // layers of 1100 × 1100 (4,840,000), stay inside; a level of the most cells still takes less
    // than 512 MiB with everything else it may hold.
    static constexpr int64_t MAX_CELLS = int64_t{5} << 20;

    // Raises "<what> of <width> x <height> tiles holds more than MAX_CELLS tiles" past the bound;
    // negative sizes count as 0.
    static void checkCells(int32_t width, int32_t height, const std::string& what);
    // The cells of a declared size, negative sizes counting as 0.
    static int64_t cellsOf(int32_t width, int32_t height);

    std::optional<std::string> version;
    std::optional<std::string> orientation;
    int32_t backgroundColor = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
    std::shared_ptr<TiledPropertySet> properties = std::make_shared<TiledPropertySet>();
    // By name (the later of two with one name); a tile set read without a name (an unread external
    // file) is filed under no name. Ids are owned by every set of `tilesetArray`, whatever its name,
    // as `loadTilesets` leaves them (`gidOwners`).
    std::map<std::optional<std::string>, std::shared_ptr<TiledTileSet>> tilesets;
    std::vector<std::shared_ptr<TiledTileSet>> tilesetArray;
    std::vector<std::shared_ptr<TiledLayer>> layers;
    // Names of tile sets and layers that are not loaded (the map's property "noload").
    std::map<std::string, bool> noLoadHash;
    std::map<std::string, std::shared_ptr<TiledLayer>> layerMap;
    std::string rootPath;

    // Reads the asset's text through the asset catalogue; an asset without text reads as an empty
    // document (which has no "map" element).
    explicit TiledMap(const std::string& assetId, const std::optional<std::string>& rootPath = std::nullopt);
    // Reads an already parsed document or element: its first child element "map".
    explicit TiledMap(const XmlElement& data, const std::optional<std::string>& rootPath = std::nullopt);
    virtual ~TiledMap() = default;
    TiledMap(const TiledMap&) = delete;
    TiledMap& operator=(const TiledMap&) = delete;

    void loadAttributes(pugi::xml_node source);
    void loadProperties(pugi::xml_node source);
    void loadTilesets(const XmlElement& source);
    void loadLayers(const XmlElement& source);

    std::shared_ptr<TiledTileSet> getTileSet(const std::string& name) const;
    std::shared_ptr<TiledLayer> getLayer(const std::string& name) const;
    // The first tile set of `tilesetArray` (document order: the earlier wins where ranges overlap)
    // that owns the gid as given (flag bits not removed); null when none does.
    std::shared_ptr<TiledTileSet> getGidOwner(int32_t gid) const { return gidOwners_.ownerOf(gid); }
    // The map's tile sets by gid, made by `loadTilesets` once it has narrowed the uncounted sets: the
    // owners of a layer's ids and a tile object's properties are looked up there.
    const TiledGidOwners& gidOwners() const { return gidOwners_; }

    // The tile ids the map's layers may still decode (MAX_CELLS across all of them), and the count of
    // those a layer has decoded and keeps.
    int64_t idsLeft() const { return MAX_CELLS - decodedIds_; }
    void countDecodedIds(int64_t ids) { decodedIds_ += ids; }

private:
    int64_t decodedIds_ = 0;
    TiledGidOwners gidOwners_;
    // The unread tile-set files already named in the trace output.
    std::set<std::string> tracedFiles_;

    void load(const XmlElement& data);
    // A set that does not know its count owns the ids up to the next set's first id (the smallest
    // first id above its own), at most 16777215; the last such set keeps them all.
    void narrowUncountedSets();
    // Names the external file a set could not read, once per map and file.
    void traceUnreadFile(const TiledTileSet& tileset);
};

}  // namespace tovrina::addons::editors::tiled
