/*
 * Reads a "map" element into attributes, properties, tile sets and layers, and answers lookups by
 * name. Both constructors end in load, whose steps build on one another: the properties fill
 * noLoadHash, which the tile-set and layer steps consult, and the tile sets must be indexed by id
 * before the layers' objects look up their tiles' properties. Layers keep a plain pointer back to
 * the map, so the map must outlive any use of that pointer.
 */
#include "tovrina/addons/editors/tiled/TiledMap.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/assets/Assets.h"
#include "runtime/Blanks.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tovrina/addons/editors/tiled/TiledImageLayer.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

namespace tovrina::addons::editors::tiled {

TiledMap::TiledMap(const std::string& assetId, const std::optional<std::string>& rootPath)
    : rootPath(rootPath.value_or("")) {
    load(TiledXml::parse(platform::assets::Assets::getText(assetId).value_or("")));
}

TiledMap::TiledMap(const XmlElement& data, const std::optional<std::string>& rootPath)
    : rootPath(rootPath.value_or("")) {
    load(data);
}

void TiledMap::load(const XmlElement& data) {
    XmlElement source = data.child(TiledXml::child(data.node, "map"));
    loadAttributes(source.node);
    loadProperties(source.node);
    loadTilesets(source);
    loadLayers(source);
}

void TiledMap::loadAttributes(pugi::xml_node source) {
    version = TiledXml::textOr(source, "version", "unknown");
    orientation = TiledXml::textOr(source, "orientation", "orthogonal");
    if (TiledXml::has(source, "backgroundcolor"))
        backgroundColor = TiledXml::toColor(TiledXml::get(source, "backgroundcolor"));
    width = TiledXml::requiredInt(source, "width");
    height = TiledXml::requiredInt(source, "height");
    tileWidth = TiledXml::requiredInt(source, "tilewidth");
    tileHeight = TiledXml::requiredInt(source, "tileheight");
    checkCells(width, height, "TMX map");
    fullWidth = runtime::mulInt32(tileWidth, width);
    fullHeight = runtime::mulInt32(tileHeight, height);
}

// One factor is widened before the multiplication, so large sizes do not overflow 32 bits: 100000
// x 100000 gives 10000000000, and -5 x 10 gives 0.
int64_t TiledMap::cellsOf(int32_t width, int32_t height) { return int64_t{std::max(width, 0)} * std::max(height, 0); }

void TiledMap::checkCells(int32_t width, int32_t height, const std::string& what) {
    // A size of exactly MAX_CELLS passes, such as 2560 x 2048.
    if (cellsOf(width, height) > MAX_CELLS) {
        throw runtime::Error(what + " of " + std::to_string(width) + " x " + std::to_string(height) +
                             " tiles holds more than " + std::to_string(MAX_CELLS) + " tiles");
    }
}

void TiledMap::loadProperties(pugi::xml_node source) {
    for (pugi::xml_node p : source.children("properties")) properties->extend(p);
    auto noload = properties->get("noload");
    if (!noload) return;
    // Pieces between ',', ';' and '|', trimmed; empty pieces enter the empty name.
    size_t start = 0;
    // The text "a; b," enters "a", "b" and the empty name, and that last one makes loadTilesets
    // skip each tile set whose element has no name.
    while (true) {
        size_t end = noload->find_first_of(",;|", start);
        const std::string_view piece =
            std::string_view(*noload).substr(start, end == std::string::npos ? std::string::npos : end - start);
        noLoadHash[std::string(runtime::trimBlanks(piece))] = true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void TiledMap::loadTilesets(const XmlElement& source) {
    for (pugi::xml_node element : source.node.children("tileset")) {
        // Tested on the map's own element before the set is built. A skipped set is not in
        // tilesetArray either, so its first id does not limit an uncounted set below it.
        if (noLoadHash.count(TiledXml::textOr(element, "name", ""))) continue;
        auto tileset = std::make_shared<TiledTileSet>(source.child(element), rootPath);
        tilesets[tileset->name] = tileset;
        tilesetArray.push_back(tileset);
        traceUnreadFile(*tileset);
    }
    // The counts must be final before the owners are built, since the index takes each set's range
    // once and does not follow later changes.
    narrowUncountedSets();
    gidOwners_ = TiledGidOwners(tilesetArray);
}

void TiledMap::traceUnreadFile(const TiledTileSet& tileset) {
    const auto& file = tileset.unreadFile();
    // The insertion fails for a path already named, so several sets that share one unread file
    // give a single message.
    if (!file || !tracedFiles_.insert(file->path).second) return;
    // The path comes from the file: its control characters are escaped, so it cannot forge a line.
    runtime::trace("TiledMap.cpp", __LINE__,
                   "TiledMap - tile-set file \"" + runtime::traceSafe(file->path) + "\" " +
                       (file->outside ? "lies outside the asset catalogue" : "is not in the asset catalogue") +
                       ": its tile set from id " + std::to_string(tileset.firstGID) +
                       " is read without a name or an image");
}

void TiledMap::narrowUncountedSets() {
    // The first ids sorted once, so that each set finds the next one by a binary search instead of
    // comparing itself with every other set.
    std::vector<int32_t> firsts;
    firsts.reserve(tilesetArray.size());
    for (const auto& tileset : tilesetArray) firsts.push_back(tileset->firstGID);
    std::sort(firsts.begin(), firsts.end());
    for (const auto& tileset : tilesetArray) {
        if (!tileset->ownsUpToNextSet()) continue;
        // Summed in 64 bits, as a high first id plus the allowance can pass the 32-bit range.
        int64_t next = int64_t{tileset->firstGID} + TiledTileSet::UNCOUNTED_TILES;
        // Searching for a strictly greater id steps over sets with the same first id, which would
        // otherwise give a count of 0. With first ids 1, 1 and 101, both sets at 1 get 100 tiles.
        auto above = std::upper_bound(firsts.begin(), firsts.end(), tileset->firstGID);
        if (above != firsts.end()) next = std::min<int64_t>(next, *above);
        tileset->numTiles = static_cast<int32_t>(next - tileset->firstGID);
    }
}

void TiledMap::loadLayers(const XmlElement& source) {
    for (pugi::xml_node element : source.node.children()) {
        if (element.type() != pugi::node_element) continue;
        // A layer without a name attribute is loaded even when the empty name is in noLoadHash,
        // unlike a tile set.
        if (TiledXml::has(element, "name") && noLoadHash.count(TiledXml::get(element, "name"))) continue;
        std::string kind = element.name();
        // Element names match in any letter case. The unsigned parameter matters because tolower
        // is undefined for negative char values.
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::shared_ptr<TiledLayer> layer;
        if (kind == "imagelayer") {
            layer = std::make_shared<TiledImageLayer>(source.child(element), this);
        } else if (kind == "layer") {
            layer = std::make_shared<TiledTileLayer>(source.child(element), this);
        } else if (kind == "objectgroup") {
            layer = std::make_shared<TiledObjectLayer>(source.child(element), this);
        } else {
            continue;
        }
        layers.push_back(layer);
        // Layers that share a name all stay in `layers`, while layerMap keeps the last one.
        layerMap[layer->name] = layer;
    }
}

std::shared_ptr<TiledTileSet> TiledMap::getTileSet(const std::string& name) const {
    auto it = tilesets.find(name);
    return it == tilesets.end() ? nullptr : it->second;
}

std::shared_ptr<TiledLayer> TiledMap::getLayer(const std::string& name) const {
    auto it = layerMap.find(name);
    return it == layerMap.end() ? nullptr : it->second;
}

}  // namespace tovrina::addons::editors::tiled
