/*
 * Builds a set's sheet or image collection, its properties and its count of ids from a "tileset"
 * element or the external document that element names. Both constructors end in load, which
 * settles on the element to read, fills the fields from it and calls countTiles last, because the
 * count needs the tile size, margin, spacing and image list. The lookups by gid subtract firstGID
 * and then search the same sparse maps as the lookups by local id.
 */
#include "tovrina/addons/editors/tiled/TiledTileSet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/Blanks.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "tovrina/util/SheetGrid.h"

namespace tovrina::addons::editors::tiled {

using util::SheetGrid;

namespace {

// A tile-set file written as JSON: by its name (.tsj, .json) or by its text (an object).
bool isJson(const std::string& id, const std::string& text) {
    // Only the id is lowercased, so an ending passed in must be lowercase itself: "Walls.TSJ"
    // matches ".tsj".
    auto endsWith = [&](std::string_view end) {
        if (id.size() < end.size()) return false;
        for (size_t i = 0; i < end.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(id[id.size() - end.size() + i])) != end[i]) return false;
        }
        return true;
    };
    if (endsWith(".tsj") || endsWith(".json")) return true;
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a UTF-8 byte order mark
    rest = runtime::trimBlanks(rest);
    // Well-formed XML cannot begin with a brace, so JSON under another file name is caught before
    // the XML parser sees it.
    return !rest.empty() && rest[0] == '{';
}

template <class T>
std::shared_ptr<T> entry(const std::optional<TiledTileSet::TileList<T>>& list, int32_t id) {
    // A list that was not made and an id without an entry both give null, so callers need not tell
    // a sheet from a collection.
    if (!list) return nullptr;
    auto it = list->find(id);
    return it == list->end() ? nullptr : it->second;
}

}  // namespace

TiledTileSet::TiledTileSet(const XmlElement& data, const std::optional<std::string>& rootPath) {
    if (!data) throw runtime::Error("Unknown TMX tileset format");
    load(data, rootPath.value_or(""));
}

TiledTileSet::TiledTileSet(const platform::assets::ByteArray& data, const std::optional<std::string>& rootPath) {
    XmlElement document = TiledXml::parse(data.toString());
    load(document.child(TiledXml::child(document.node, "tileset")), rootPath.value_or(""));
}

// With root "maps/", the source "../tiles/a.tsx" drops "maps" and gives "tiles/a.tsx";
// "../../a.tsx" finds no segment left for its second ".." and gives none.
std::optional<std::string> TiledTileSet::assetIdOf(const std::string& rootPath, const std::string& source) {
    if (source.find(':') != std::string::npos) return std::nullopt;
    if (!source.empty() && (source[0] == '/' || source[0] == '\\')) return std::nullopt;
    const std::string path = rootPath + source;
    // The source holds no colon by now, so this one comes from the root: "C:/maps/" is refused,
    // while "lib:maps/" has its colon further along and passes.
    if (path.size() > 1 && path[1] == ':') return std::nullopt;  // a drive letter
    // An asset library named at the front of the root ("lib:maps/") stays in front of the id.
    const size_t colon = rootPath.find(':');
    // Keeping the library prefix out of the segments stops ".." from removing it. For "lib:maps/"
    // start is 4 and the segments begin at "maps".
    const size_t start = colon == std::string::npos ? 0 : colon + 1;
    const std::string_view rest = std::string_view(path).substr(start);
    if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) return std::nullopt;
    std::vector<std::string_view> segments;
    size_t from = 0;
    while (from <= rest.size()) {
        size_t end = rest.find_first_of("/\\", from);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view segment = rest.substr(from, end - from);
        if (segment == "..") {
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        from = end + 1;
    }
    std::string id = path.substr(0, start);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) id += '/';
        id += segments[i];
    }
    return id;
}

XmlElement TiledTileSet::readFile(const std::string& id) {
    const std::string text = platform::assets::Assets::getText(id).value_or("");
    if (isJson(id, text))
        throw runtime::Error("TiledTileSet - " + id + " is a JSON tile set: JSON tile sets are not read");
    return TiledXml::parse(text);
}

void TiledTileSet::load(XmlElement element, const std::string& rootPath) {
    pugi::xml_node node = element.node;
    // Read before an external file replaces the element, so the id range stays the one given by
    // the element that was handed in.
    firstGID = TiledXml::intOr(node, "firstgid", 1);

    if (TiledXml::has(node, "source")) {
        const std::string source = TiledXml::get(node, "source");
        // A path that climbs out of the asset ids names no file of the catalogue: it is never opened.
        const std::optional<std::string> id = assetIdOf(rootPath, source);
        if (id && platform::assets::Assets::exists(*id)) {
            XmlElement document = readFile(*id);
            // Element and node move together: a pugi node is only a handle into its document, so
            // element has to hold the document while node is in use.
            element = document.child(TiledXml::child(document.node, "tileset"));
            node = element.node;
        } else {
            unreadFile_ = id ? UnreadFile{*id, false} : UnreadFile{rootPath + source, true};
        }
    }
    // An external file that could not be read leaves the set with its first id and no count.
    if (TiledXml::has(node, "source")) return;

    // The element whose width and height countTiles reads. It stays a null node for a collection
    // without tiles, and its attributes then read as absent.
    pugi::xml_node size;
    if (pugi::xml_node image = node.child("image")) {
        imageSource = TiledXml::get(image, "source");
        size = image;
    } else {
        // An image collection; one without tiles owns no ids.
        size = node.child("tile");
        imageSource = "";
        // Made even when no tile follows: its presence is what marks an image collection for
        // countTiles and hasGid.
        tileImagesSources.emplace();
        for (pugi::xml_node tile : node.children("tile")) {
            if (!TiledXml::has(tile, "id")) continue;
            int32_t k = TiledXml::requiredInt(tile, "id");
            // A repeated id keeps the last image. Negative ids are dropped, as local ids count
            // from 0.
            if (k >= 0) (*tileImagesSources)[k] = std::make_shared<TiledImageTile>(tile);
        }
    }

    name = TiledXml::get(node, "name");
    tileWidth = TiledXml::intOr(node, "tilewidth", tileWidth);
    tileHeight = TiledXml::intOr(node, "tileheight", tileHeight);
    spacing = TiledXml::intOr(node, "spacing", spacing);
    margin = TiledXml::intOr(node, "margin", margin);

    properties = std::make_shared<TiledPropertySet>();
    for (pugi::xml_node p : node.children("properties")) properties->extend(p);

    // A second pass over the tiles, because a sheet can have tile elements with properties too.
    // Tiles without an id are skipped here as above.
    tileProps.emplace();
    for (pugi::xml_node tile : node.children("tile")) {
        if (!TiledXml::has(tile, "id")) continue;
        int32_t k = TiledXml::requiredInt(tile, "id");
        if (k < 0) continue;
        auto set = std::make_shared<TiledPropertySet>();
        set->keys["id"] = runtime::toString(k);
        for (pugi::xml_node p : tile.children("properties")) set->extend(p);
        (*tileProps)[k] = set;
    }

    countTiles(node, size);
}

void TiledTileSet::countTiles(pugi::xml_node node, pugi::xml_node size) {
    const bool tileSized = tileWidth > 0 && tileHeight > 0;
    if (tileSized) {
        // For an image collection the size is the first tile element's own. The sheet's grid is the
        // one every reader of a sheet counts: a side that holds no whole tile holds none.
        numRows = SheetGrid::tilesAlong(TiledXml::intOr(size, "width", 0), tileWidth, margin, spacing);
        numCols = SheetGrid::tilesAlong(TiledXml::intOr(size, "height", 0), tileHeight, margin, spacing);
    }
    if (tileImagesSources) {
        // The map is sorted, so its last key is the highest id. Ids 0, 3 and 7 give 8, and an
        // empty collection gives 0. The sum is made in 64 bits because INT32_MAX + 1 would
        // overflow.
        const int64_t highest = tileImagesSources->empty() ? -1 : tileImagesSources->rbegin()->first;
        numTiles = static_cast<int32_t>(std::min<int64_t>(highest + 1, INT32_MAX));
        countKnown_ = true;
    } else if (tileSized && TiledXml::has(size, "width") && TiledXml::has(size, "height")) {
        numTiles = SheetGrid::tileCount(numRows, numCols);
        countKnown_ = true;
    } else if (tileSized && TiledXml::has(node, "tilecount")) {
        // A negative or unreadable count becomes a known 0: the set then owns nothing, instead of
        // everything up to the next set. When none of the three cases applies, numTiles keeps its
        // default for the map to narrow.
        numTiles = std::max(TiledXml::intOr(node, "tilecount", 0), 0);
        countKnown_ = true;
    }
}

bool TiledTileSet::hasGid(int32_t gid) const {
    if (gid < firstGID || gid >= rangeEnd()) return false;
    // With a negative firstGID the difference can pass INT32_MAX, so it is checked before it is
    // narrowed. In a collection with firstGID 100 and ids 0 and 3, gid 103 is owned but 101 is
    // not, though both lie in the range.
    const int64_t id = int64_t{gid} - firstGID;
    return !tileImagesSources || (id <= INT32_MAX && tileImagesSources->count(static_cast<int32_t>(id)) != 0);
}

// Counts from 1, whereas toGid takes a local id from 0: with firstGID 100, fromGid(100) is 1 and
// toGid(0) is 100.
int32_t TiledTileSet::fromGid(int32_t gid) const { return runtime::addInt32(runtime::subInt32(gid, firstGID), 1); }

int32_t TiledTileSet::toGid(int32_t id) const { return runtime::addInt32(firstGID, id); }

std::shared_ptr<TiledPropertySet> TiledTileSet::getPropertiesByGid(int32_t gid) const {
    // The set's range is not checked. With firstGID 100, gid 99 looks up -1, an id load does not
    // store, and so gives null.
    return entry(tileProps, runtime::subInt32(gid, firstGID));
}

std::shared_ptr<TiledPropertySet> TiledTileSet::getProperties(int32_t id) const { return entry(tileProps, id); }

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSourceByGid(int32_t gid) const {
    return entry(tileImagesSources, runtime::subInt32(gid, firstGID));
}

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSource(int32_t id) const { return entry(tileImagesSources, id); }

platform::geom::Rectangle TiledTileSet::getRect(int32_t id) const {
    // numRows is the count across, so it divides the id. With 4 across, 16-pixel tiles, margin 1
    // and spacing 2, id 6 is column 2, row 1, and its corner is at 37, 19.
    const int32_t column = runtime::modInt32(id, numRows);
    const int32_t row = runtime::divInt32(id, numRows);
    return platform::geom::Rectangle(SheetGrid::tileStart(column, tileWidth, margin, spacing),
                                     SheetGrid::tileStart(row, tileHeight, margin, spacing), 0, 0);
}

}  // namespace tovrina::addons::editors::tiled
