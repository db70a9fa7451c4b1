#pragma once
// Small TMX documents for the reader's tests: a map element around the given children, and layer
// data encoded the ways a map file may hold it.
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"

namespace tmx {

using tovrina::addons::editors::tiled::TiledMap;
using tovrina::addons::editors::tiled::TiledXml;

// A 4 × 2 map of 16-pixel cells holding `children`, with attributes added to the map element.
inline std::string doc(const std::string& children, const std::string& mapAttributes = "") {
    return "<?xml version=\"1.0\"?>\r\n<map version=\"1.0\" width=\"4\" height=\"2\" tilewidth=\"16\" "
           "tileheight=\"16\"" +
           mapAttributes + ">\r\n" + children + "\r\n</map>\r\n";
}

inline std::unique_ptr<TiledMap> read(const std::string& text) {
    return std::make_unique<TiledMap>(TiledXml::parse(text));
}

// The error that reading the text raises, or "(no error)".
inline std::string errorOf(const std::string& text) {
    try {
        read(text);
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "(no error)";
}

// The game's tile set: 38 tiles of 16 × 16 from gid 1.
inline const char* const kTilesetT =
    "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"38\">"
    "<image source=\"tiles.png\" width=\"608\" height=\"16\"/></tileset>";

inline std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& ids) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : ids) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    return bytes;
}

inline std::vector<uint8_t> deflate(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// A tile layer element with the given data attributes and text.
inline std::string layer(const std::string& name, int width, int height, const std::string& dataAttributes,
                         const std::string& text) {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"><data" + dataAttributes + ">" + text + "</data></layer>";
}

}  // namespace tmx
