#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // At most this many cells in the map and in any one layer (4,194,304: 2048 × 2048), and at most
    // this many tile ids decoded from one layer's data, whatever its declared size. A few hundred
    // bytes of file could otherwise declare, or inflate to, gigabytes.
    static constexpr int64_t MAX_CELLS = int64_t{1} << 22;

    // Raises "<what> of <width> x <height> tiles holds more than MAX_CELLS tiles" past the bound;
    // negative sizes count as 0.
    static void checkCells(int32_t width, int32_t height, const std::string& what);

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
    // By name; a tile set read without a name (an unread external file) is filed under no name.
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
    // The first tile set, in document order among those `tilesets` holds, whose id range holds the
    // gid as given (flag bits not removed); null when none does.
    std::shared_ptr<TiledTileSet> getGidOwner(int32_t gid) const;
    // The tile sets `tilesets` holds (the later of two with one name), in document order.
    std::vector<std::shared_ptr<TiledTileSet>> tilesetsInOrder() const;

private:
    void load(const XmlElement& data);
    // Whether `tilesets` holds this tile set under its name (a later one of the same name replaces it).
    bool isFiled(const std::shared_ptr<TiledTileSet>& tileset) const;
};

}  // namespace tovrina::addons::editors::tiled
