#include "tovrina/addons/editors/tiled/TiledTileSet.h"

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"

namespace tovrina::addons::editors::tiled {

namespace {

template <class T>
std::shared_ptr<T> entry(const std::optional<TiledTileSet::TileList<T>>& list, int32_t id) {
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

bool TiledTileSet::leavesAssetFolder(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/' || path[0] == '\\') return true;
    if (path.size() > 1 && path[1] == ':') return true;  // a drive letter
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

void TiledTileSet::load(XmlElement element, const std::string& rootPath) {
    pugi::xml_node node = element.node;
    firstGID = TiledXml::intOr(node, "firstgid", 1);

    if (TiledXml::has(node, "source")) {
        std::string id = rootPath + TiledXml::get(node, "source");
        // A path that climbs out of the asset ids names no file of the catalogue: it is never opened.
        if (!leavesAssetFolder(id) && platform::assets::Assets::exists(id)) {
            XmlElement document = TiledXml::parse(platform::assets::Assets::getText(id).value_or(""));
            element = document.child(TiledXml::child(document.node, "tileset"));
            node = element.node;
        }
    }
    // An external file that could not be read leaves the set owning every id from firstGID on.
    if (TiledXml::has(node, "source")) return;

    pugi::xml_node size;
    if (pugi::xml_node image = node.child("image")) {
        imageSource = TiledXml::get(image, "source");
        size = image;
    } else {
        size = TiledXml::child(node, "tile");
        imageSource = "";
        tileImagesSources.emplace();
        for (pugi::xml_node tile : node.children("tile")) {
            if (!TiledXml::has(tile, "id")) continue;
            int32_t k = TiledXml::requiredInt(tile, "id");
            if (k >= 0) (*tileImagesSources)[k] = std::make_shared<TiledImageTile>(tile);
        }
    }

    name = TiledXml::get(node, "name");
    int32_t imageWidth = TiledXml::intOr(size, "width", 0);
    int32_t imageHeight = TiledXml::intOr(size, "height", 0);
    tileWidth = TiledXml::intOr(node, "tilewidth", tileWidth);
    tileHeight = TiledXml::intOr(node, "tileheight", tileHeight);
    spacing = TiledXml::intOr(node, "spacing", spacing);
    margin = TiledXml::intOr(node, "margin", margin);

    properties = std::make_shared<TiledPropertySet>();
    for (pugi::xml_node p : node.children("properties")) properties->extend(p);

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

    if (tileWidth > 0 && tileHeight > 0) {
        numRows = runtime::toInt32(static_cast<double>(imageWidth) / tileWidth);
        numCols = runtime::toInt32(static_cast<double>(imageHeight) / tileHeight);
        numTiles = runtime::mulInt32(numRows, numCols);
    }
}

bool TiledTileSet::hasGid(int32_t gid) const { return firstGID <= gid && gid < runtime::addInt32(firstGID, numTiles); }

int32_t TiledTileSet::fromGid(int32_t gid) const { return runtime::addInt32(runtime::subInt32(gid, firstGID), 1); }

int32_t TiledTileSet::toGid(int32_t id) const { return runtime::addInt32(firstGID, id); }

std::shared_ptr<TiledPropertySet> TiledTileSet::getPropertiesByGid(int32_t gid) const {
    return entry(tileProps, runtime::subInt32(gid, firstGID));
}

std::shared_ptr<TiledPropertySet> TiledTileSet::getProperties(int32_t id) const { return entry(tileProps, id); }

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSourceByGid(int32_t gid) const {
    return entry(tileImagesSources, runtime::subInt32(gid, firstGID));
}

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSource(int32_t id) const { return entry(tileImagesSources, id); }

platform::geom::Rectangle TiledTileSet::getRect(int32_t id) const {
    int32_t column = runtime::modInt32(id, numRows);
    int32_t row = runtime::divInt32(id, numRows);
    return platform::geom::Rectangle(runtime::mulInt32(column, tileWidth), runtime::mulInt32(row, tileHeight), 0, 0);
}

}  // namespace tovrina::addons::editors::tiled
