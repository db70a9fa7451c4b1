#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/Blanks.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "tovrina/addons/editors/tiled/TiledGidOwners.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"

namespace tovrina::addons::editors::tiled {

using platform::assets::ByteArray;

static_assert(std::is_trivially_copyable_v<std::optional<TiledTile>>, "decoded cells are copied as bytes");
static_assert(sizeof(std::optional<TiledTile>) <= 16, "a layer keeps a decoded tile for every cell");

namespace {

// Past the ids a layer may decode: the layer's own bound when the map has left it all of MAX_CELLS,
// else the bound on the ids of the map's tile layers together.
runtime::Error tooManyIds(int64_t allowed) {
    const std::string bound = std::to_string(TiledMap::MAX_CELLS);
    if (allowed < TiledMap::MAX_CELLS)
        return runtime::Error("TMX map - data of its tile layers holds more than " + bound + " tile ids");
    return runtime::Error("TiledLayer - data holds more than " + bound + " tile ids");
}

}  // namespace

const std::string TiledTileLayer::BASE64_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

TiledTileLayer::TiledTileLayer(const XmlElement& source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::TILE;
    pugi::xml_node node = source.node;
    x = TiledXml::intOr(node, "x", 0);
    y = TiledXml::intOr(node, "y", 0);
    width = TiledXml::requiredInt(node, "width");
    height = TiledXml::requiredInt(node, "height");
    TiledMap::checkCells(width, height, "TiledLayer " + name);
    pugi::xml_node data = node.child("data");
    if (!data) throw runtime::Error("Error loading TiledLayer level data");
    xmlData = source.child(data);
}

std::string TiledTileLayer::get_encoding() const {
    if (encoding) return *encoding;
    return TiledXml::get(xmlData.node, "encoding");
}

void TiledTileLayer::refuseChunks() const {
    if (xmlData.node.child("chunk"))
        throw runtime::Error("TiledLayer " + name + " - infinite maps are not read (its data is in chunks)");
}

const std::string& TiledTileLayer::get_csvData() {
    if (csvData) return *csvData;
    refuseChunks();
    if (TiledXml::textOr(xmlData.node, "encoding", "") != "csv")
        throw runtime::Error("Must use CSV encoding in order to get CSV data.");
    std::string text = TiledXml::innerData(xmlData.node);
    size_t start = 0;
    while (start < text.size() && runtime::isBlank(text[start])) ++start;
    csvData = text.substr(start);
    return *csvData;
}

const std::vector<int32_t>& TiledTileLayer::get_tileArray() {
    if (tileArray) return *tileArray;
    tileArray.emplace();
    // What is decoded stays, also after a fault part-way, and so it counts against the map's bound.
    struct Count {
        TiledTileLayer& layer;
        ~Count() {
            if (layer.map) layer.map->countDecodedIds(static_cast<int64_t>(layer.tileArray->size()));
        }
    } count{*this};
    refuseChunks();
    if (get_encoding() == "csv") readCsv(idsAllowed());
    else readBase64(idsAllowed());
    return *tileArray;
}

int64_t TiledTileLayer::idsAllowed() const {
    return map ? std::clamp<int64_t>(map->idsLeft(), 0, TiledMap::MAX_CELLS) : TiledMap::MAX_CELLS;
}

void TiledTileLayer::readCsv(int64_t allowed) {
    const std::string& text = get_csvData();
    const std::string separator = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = text.find(separator, lineStart);
        size_t stop = lineEnd == std::string::npos ? text.size() : lineEnd;
        std::string_view line(text.data() + lineStart, stop - lineStart);
        // Cells between commas; an empty cell (after a trailing comma) is no cell.
        size_t cellStart = 0;
        while (cellStart <= line.size()) {
            size_t comma = line.find(',', cellStart);
            size_t cellEnd = comma == std::string_view::npos ? line.size() : comma;
            if (cellEnd > cellStart) {
                if (static_cast<int64_t>(tileArray->size()) >= allowed) throw tooManyIds(allowed);
                tileArray->push_back(TiledXml::toGid(line.substr(cellStart, cellEnd - cellStart)));
            }
            cellStart = cellEnd + 1;
        }
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + separator.size();
    }
}

void TiledTileLayer::readBase64(int64_t allowed) {
    std::shared_ptr<ByteArray> bytes = bytesOf(allowed);
    const size_t ids = bytes->get_length() / 4;
    if (static_cast<int64_t>(ids) > allowed) throw tooManyIds(allowed);
    // Owners are found by a binary search of the map's sorted ranges (`TiledMap::gidOwners`), made
    // once for the map, not once per layer or per cell.
    const TiledGidOwners* owners = map ? &map->gidOwners() : nullptr;
    const size_t first = tiles.size();
    tileArray->resize(ids);
    tiles.resize(first + ids);
    // Both lists start as empty cells; only owned ids are written. The gids decoded last are kept by
    // their low bits, so that data of few distinct gids (empty cells above all, and repeating rows)
    // decodes each gid once.
    struct Decoded {
        uint32_t gid = 0;
        bool made = false;
        std::optional<TiledTile> tile;
    };
    constexpr size_t kKept = 64;
    Decoded kept[kKept];
    const std::uint8_t* data = bytes->data.data();
    int32_t* out = tileArray->data();
    std::optional<TiledTile>* outTiles = tiles.data() + first;
    for (size_t i = 0; i < ids; ++i, data += 4) {
        const uint32_t gid = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
        Decoded& d = kept[(gid ^ (gid >> 6) ^ (gid >> 12)) % kKept];
        if (!d.made || d.gid != gid) {
            const TiledTile decoded(static_cast<int32_t>(gid));
            const bool owned = owners && owners->owns(decoded.tilesetID);
            d = {gid, true, owned ? std::optional<TiledTile>(decoded) : std::nullopt};
        }
        if (!d.tile) continue;
        out[i] = d.tile->tilesetID;
        // A plain copy: what an assignment of optionals does, without its steps for every cell.
        std::memcpy(static_cast<void*>(outTiles + i), &d.tile, sizeof d.tile);
    }
    // An incomplete last id raises the byte buffer's end-of-data error.
    bytes->position = ids * 4;
    if (bytes->position < bytes->get_length()) bytes->readUnsignedInt();
}

std::shared_ptr<ByteArray> TiledTileLayer::getByteArrayData() const { return bytesOf(TiledMap::MAX_CELLS); }

std::shared_ptr<ByteArray> TiledTileLayer::bytesOf(int64_t allowed) const {
    refuseChunks();
    if (get_encoding() != "base64") throw runtime::Error("Must use base64 encoding in order to get tileArray data.");
    std::shared_ptr<ByteArray> bytes = base64ToByteArray(TiledXml::innerData(xmlData.node));
    if (TiledXml::has(xmlData.node, "compression")) {
        if (TiledXml::get(xmlData.node, "compression") != "zlib")
            throw runtime::Error("TiledLayer - data compression type not supported!");
        // The ids are not compared with the layer's cells; a stream may hold at most the bytes of
        // the ids allowed, four per id, and is never inflated past them.
        const size_t limit = static_cast<size_t>(allowed) * 4;
        std::optional<std::vector<std::uint8_t>> inflated = inflate(bytes->data, limit);
        if (!inflated && allowed < TiledMap::MAX_CELLS) throw tooManyIds(allowed);
        if (!inflated)
            throw runtime::Error("TiledLayer - zlib data holds more than " + std::to_string(limit) + " bytes");
        bytes->data = std::move(*inflated);
        bytes->position = 0;
    }
    bytes->littleEndian = true;
    return bytes;
}

std::shared_ptr<ByteArray> TiledTileLayer::base64ToByteArray(const std::string& data) {
    std::array<int, 256> value{};
    for (size_t i = 0; i < BASE64_CHARS.size(); ++i)
        value[static_cast<unsigned char>(BASE64_CHARS[i])] = static_cast<int>(i);
    auto at = [&](size_t i) { return value[static_cast<unsigned char>(data[i])]; };

    auto bytes = std::make_shared<ByteArray>();
    bytes->data.reserve(data.size() / 4 * 3);
    size_t i = 0;
    // Groups of four; only a blank, LF or CR at the start of a group is skipped. A pad ("=", 64)
    // suppresses the byte its place completes; a trailing incomplete group is not read.
    while (i + 3 < data.size()) {
        char c = data[i];
        if (c == ' ' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        int a = at(i), b = at(i + 1), cc = at(i + 2), d = at(i + 3);
        if (b < 64) bytes->data.push_back(static_cast<uint8_t>((a * 4 + ((b / 16) % 4)) % 256));
        if (cc < 64) bytes->data.push_back(static_cast<uint8_t>((b * 16 + ((cc / 4) % 16)) % 256));
        if (d < 64) bytes->data.push_back(static_cast<uint8_t>((cc * 64 + d) % 256));
        i += 4;
    }
    bytes->position = 0;
    return bytes;
}

int32_t TiledTileLayer::resolveTile(int32_t gid) { return record(TiledTile(gid)); }

int32_t TiledTileLayer::record(const TiledTile& tile) {
    if (!map || !map->gidOwners().owns(tile.tilesetID)) {
        tiles.push_back(std::nullopt);
        return 0;
    }
    tiles.push_back(tile);
    return tile.tilesetID;
}

std::optional<std::vector<std::uint8_t>> TiledTileLayer::inflate(const std::vector<std::uint8_t>& bytes,
                                                                 std::size_t limit) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw runtime::Error("TiledLayer - zlib data could not be inflated");
    struct End {
        z_stream* zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    std::vector<std::uint8_t> out;
    size_t fed = 0;
    constexpr size_t kChunk = 1 << 16;
    while (true) {
        if (zs.avail_in == 0 && fed < bytes.size()) {
            size_t n = std::min(bytes.size() - fed, kChunk);
            zs.next_in = const_cast<Bytef*>(bytes.data() + fed);
            zs.avail_in = static_cast<uInt>(n);
            fed += n;
        }
        // One byte of room past the limit shows a stream that holds more than the limit.
        size_t room = std::min(limit - out.size() + 1, kChunk);
        size_t old = out.size();
        out.resize(old + room);
        zs.next_out = out.data() + old;
        zs.avail_out = static_cast<uInt>(room);
        int rc = ::inflate(&zs, Z_NO_FLUSH);
        out.resize(old + room - zs.avail_out);
        if (out.size() > limit) return std::nullopt;
        if (rc == Z_STREAM_END) return out;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && fed == bytes.size())
            throw runtime::Error("TiledLayer - zlib data ends before its stream does");
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            throw runtime::Error(std::string("TiledLayer - zlib data is damaged") +
                                 (zs.msg ? ": " + std::string(zs.msg) : ""));
        }
    }
}

}  // namespace tovrina::addons::editors::tiled
