#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/ByteArray.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/addons/editors/tiled/TiledImageTile.h"
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledXml.h"

namespace tovrina::addons::editors::tiled {

// One tile set of a map: which ids it owns (from firstGID on), its sheet or its image collection,
// and the properties of the set and of its tiles. An element naming an external tile-set file is
// read from that file when the asset catalogue holds it.
class TiledTileSet {
public:
    // Per-tile entries by local tile id; an id without an entry reads as null. Kept sparse so that a
    // tile element with a huge id costs one entry, not a list that long.
    template <class T>
    using TileList = std::map<int32_t, std::shared_ptr<T>>;

    int32_t firstGID = 1;
    std::optional<std::string> name;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t spacing = 0;
    int32_t margin = 0;
    std::optional<std::string> imageSource;  // empty text for an image collection
    int32_t numTiles = 0xFFFFFF;
    int32_t numRows = 1;  // tiles across the sheet
    int32_t numCols = 1;  // tiles down the sheet
    std::shared_ptr<TiledPropertySet> properties;
    std::optional<TileList<TiledPropertySet>> tileProps;
    std::optional<TileList<TiledImageTile>> tileImagesSources;

    // From a "tileset" element; a null element fails with "Unknown TMX tileset format".
    explicit TiledTileSet(const XmlElement& data, const std::optional<std::string>& rootPath = std::nullopt);
    // From the text of a tile-set document, whose first "tileset" element is read.
    explicit TiledTileSet(const platform::assets::ByteArray& data,
                          const std::optional<std::string>& rootPath = std::nullopt);

    bool hasGid(int32_t gid) const;
    int32_t fromGid(int32_t gid) const;
    int32_t toGid(int32_t id) const;
    std::shared_ptr<TiledPropertySet> getPropertiesByGid(int32_t gid) const;
    std::shared_ptr<TiledPropertySet> getProperties(int32_t id) const;
    std::shared_ptr<TiledImageTile> getImageSourceByGid(int32_t gid) const;
    std::shared_ptr<TiledImageTile> getImageSource(int32_t id) const;
    // The top-left corner of local tile id in the sheet (width and height 0); spacing and margin
    // play no part. A sheet with no tiles across gives (0, 0).
    platform::geom::Rectangle getRect(int32_t id) const;

    // The asset id of an external tile-set file is rootPath + source; one that is absolute or climbs
    // above the top of the asset ids is no file of the catalogue (the set is left as for a missing file).
    static bool leavesAssetFolder(const std::string& path);

private:
    void load(XmlElement element, const std::string& rootPath);
};

}  // namespace tovrina::addons::editors::tiled
