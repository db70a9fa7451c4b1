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
//
// The ids a set owns (`numTiles`): a sheet whose image gives its size owns the tiles cut from it
// with the set's margin and spacing, as util::SheetGrid counts them (never below 0, at most
// INT32_MAX); a sheet whose image gives none owns its "tilecount"; an image collection owns the ids
// of its tiles (and only those: `hasGid` asks for the tile). Any other set (no tile size, no tile
// count, or an external file that was not read) owns 16777215 ids here, which its map narrows to
// the ids below the next set's first id (`ownsUpToNextSet`).
class TiledTileSet {
public:
    // Per-tile entries by local tile id; an id without an entry reads as null. Kept sparse so that a
    // tile element with a huge id costs one entry, not a list that long.
    template <class T>
    using TileList = std::map<int32_t, std::shared_ptr<T>>;
    // The ids a set owns when nothing gives its count.
    static constexpr int32_t UNCOUNTED_TILES = 0xFFFFFF;
    // An external file the set names but did not read: the asset id looked for, or the path as
    // joined when it lies outside the asset ids and was never looked up.
    struct UnreadFile {
        std::string path;
        bool outside = false;
    };

    int32_t firstGID = 1;
    std::optional<std::string> name;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t spacing = 0;                     // pixels between the cells of the sheet
    int32_t margin = 0;                      // pixels before the first cell, from the left and from the top
    std::optional<std::string> imageSource;  // empty text for an image collection
    int32_t numTiles = UNCOUNTED_TILES;
    int32_t numRows = 1;  // tiles across the sheet, cut with margin and spacing
    int32_t numCols = 1;  // tiles down the sheet, likewise
    std::shared_ptr<TiledPropertySet> properties;
    std::optional<TileList<TiledPropertySet>> tileProps;
    std::optional<TileList<TiledImageTile>> tileImagesSources;

    // From a "tileset" element; a null element fails with "Unknown TMX tileset format".
    explicit TiledTileSet(const XmlElement& data, const std::optional<std::string>& rootPath = std::nullopt);
    // From the text of a tile-set document, whose first "tileset" element is read.
    explicit TiledTileSet(const platform::assets::ByteArray& data,
                          const std::optional<std::string>& rootPath = std::nullopt);

    // firstGID <= gid < rangeEnd(), and in an image collection a tile with that id.
    bool hasGid(int32_t gid) const;
    // firstGID + numTiles in 64 bits, the end (excluded) of the ids the set may own: a range that
    // reaches past 2^31 ends there instead of wrapping to a negative end that owns nothing.
    int64_t rangeEnd() const { return int64_t{firstGID} + numTiles; }
    int32_t fromGid(int32_t gid) const;
    int32_t toGid(int32_t id) const;
    std::shared_ptr<TiledPropertySet> getPropertiesByGid(int32_t gid) const;
    std::shared_ptr<TiledPropertySet> getProperties(int32_t id) const;
    std::shared_ptr<TiledImageTile> getImageSourceByGid(int32_t gid) const;
    std::shared_ptr<TiledImageTile> getImageSource(int32_t id) const;
    // The top-left corner of local tile id in the sheet, after the margin and the spacing of the
    // cells before it (width and height 0). A sheet with no tiles across gives the first corner.
    platform::geom::Rectangle getRect(int32_t id) const;

    // The asset id of an external tile-set file: rootPath + source with its "." and ".." segments
    // resolved, "/" or "\" separating them and "/" joining them. None when the path is absolute
    // (a leading "/" or "\", or a ":" in source: a drive, a URL or another asset library) or would
    // climb above the root of the asset ids; such a file is never looked up.
    static std::optional<std::string> assetIdOf(const std::string& rootPath, const std::string& source);

    // Whether the set's count is not known from itself (no tile size, a sheet without an image size
    // or tile count, an external file not read): its map then narrows `numTiles`.
    bool ownsUpToNextSet() const { return !countKnown_; }
    // None when the set named no external file or read it.
    const std::optional<UnreadFile>& unreadFile() const { return unreadFile_; }

private:
    bool countKnown_ = false;
    std::optional<UnreadFile> unreadFile_;

    void load(XmlElement element, const std::string& rootPath);
    // The document of an external file the catalogue holds, refused when it is JSON.
    static XmlElement readFile(const std::string& id);
    void countTiles(pugi::xml_node node, pugi::xml_node size);
};

}  // namespace tovrina::addons::editors::tiled
