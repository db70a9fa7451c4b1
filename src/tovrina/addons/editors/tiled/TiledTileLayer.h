#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/ByteArray.h"
#include "tovrina/addons/editors/tiled/TiledLayer.h"
#include "tovrina/addons/editors/tiled/TiledTile.h"

namespace tovrina::addons::editors::tiled {

// A "layer" element: width × height cells of global tile ids, decoded from its "data" element the
// first time they are asked for: base64 of little-endian 32-bit ids (plain or zlib-compressed), or
// comma-separated decimal text.
class TiledTileLayer : public TiledLayer {
public:
    static const std::string BASE64_CHARS;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Base64 data only: the decoded tile of each cell, or null where no tile set owns the id.
    std::vector<std::optional<TiledTile>> tiles;
    std::optional<std::string> encoding;  // overrides the data element's attribute when set
    std::optional<std::string> csvData;
    std::optional<std::vector<int32_t>> tileArray;
    XmlElement xmlData;

    TiledTileLayer(const XmlElement& source, TiledMap* parent);

    std::string get_encoding() const;
    const std::string& get_csvData();
    // The decoded ids, kept once made (also when decoding failed part-way: what was read stays).
    // They count against the map's bound on the ids all its tile layers decode together.
    const std::vector<int32_t>& get_tileArray();
    // The decoded, inflated bytes of base64 data, position 0, read least significant byte first; at
    // most the bytes of MAX_CELLS ids (they are handed out, not kept, so the map's bound is not asked).
    std::shared_ptr<platform::assets::ByteArray> getByteArrayData() const;
    static std::shared_ptr<platform::assets::ByteArray> base64ToByteArray(const std::string& data);
    // Records the decoded tile in `tiles` and gives the id without flags, or 0 when no tile set owns it.
    int32_t resolveTile(int32_t gid);

private:
    // Records the tile in `tiles`; its id without flags when a tile set of the map owns it, else 0.
    int32_t record(const TiledTile& tile);
    // Data in "chunk" elements (an infinite map) raises an error naming the layer.
    void refuseChunks() const;
    // The ids this layer may decode: what its map's bound leaves, at most MAX_CELLS.
    int64_t idsAllowed() const;
    // Decode into `tileArray`, raising an error past `allowed` ids.
    void readCsv(int64_t allowed);
    void readBase64(int64_t allowed);
    // getByteArrayData for at most `allowed` ids.
    std::shared_ptr<platform::assets::ByteArray> bytesOf(int64_t allowed) const;

public:
    // zlib inflation of a whole stream into at most `limit` bytes; none when the stream holds more.
    // A damaged or truncated stream raises an error.
    static std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& bytes, std::size_t limit);
};

}  // namespace tovrina::addons::editors::tiled
