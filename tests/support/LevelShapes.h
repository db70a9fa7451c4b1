#pragma once
// Levels of the shapes real Tiled maps have, in the level loader's conventions, made up for tests and
// benchmarks: many layers over many tile sets with high first ids, each tile layer's "set" naming the
// tile set that owns most of its ids, and each tile set's sheet an image of the size it declares,
// served with the level by `LevelShapeAssets`. The cells are drawn from a fixed number of distinct
// tiles by a seeded generator, so every run builds the same level.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "tile/TmxText.h"

namespace testsupport {

struct TileSetShape {
    int32_t firstGid = 1;
    int32_t tiles = 0;
    int32_t columns = 0;  // tiles across the sheet
    int32_t margin = 0;
    int32_t spacing = 0;
    int32_t tileSize = 16;
    // The sheet's size in pixels.
    int32_t imageWidth() const { return 2 * margin + columns * tileSize + (columns - 1) * spacing; }
    int32_t imageHeight() const {
        const int32_t rows = (tiles + columns - 1) / columns;
        return 2 * margin + rows * tileSize + (rows - 1) * spacing;
    }
};

struct LevelShape {
    std::string name;
    int32_t layers = 1;
    int32_t width = 1;   // cells across
    int32_t height = 1;  // cells down
    std::vector<TileSetShape> sets;
    int32_t distinct = 1;  // distinct tiles the cells hold, over the whole level
    double filled = 0.6;   // share of cells that hold a tile
};

// `count` tile sets one after the other from first id 1: the first of `firstTiles` tiles, the last
// starting at `lastFirstGid` with `lastTiles` tiles, those between sharing the ids left.
inline std::vector<TileSetShape> tileSetsUpTo(int32_t count, int32_t firstTiles, int32_t lastFirstGid,
                                              int32_t lastTiles, int32_t columns = 32) {
    std::vector<TileSetShape> sets;
    int32_t gid = 1;
    for (int32_t k = 0; k < count; ++k) {
        int32_t tiles = lastTiles;
        if (k == 0) tiles = count == 1 ? lastTiles : firstTiles;
        else if (k < count - 1) tiles = (lastFirstGid - gid) / (count - 1 - k);
        if (k == count - 1 && count > 1) gid = lastFirstGid;
        sets.push_back({gid, tiles, std::min(columns, tiles)});
        gid += tiles;
    }
    return sets;
}

// The five shapes of real maps that the level loader must load.
inline std::vector<LevelShape> realLevelShapes() {
    return {
        {"32 layers of 80x64, 10 sets", 32, 80, 64, tileSetsUpTo(10, 3570, 18441, 1200), 2524},
        {"23 layers of 48x35, 13 sets", 23, 48, 35, tileSetsUpTo(13, 2400, 24454, 900), 1705},
        {"41 layers of 180x210, 22 sets", 41, 180, 210, tileSetsUpTo(22, 2200, 33282, 1500), 7647},
        {"5 layers of 30x30, one sheet of 55792 tiles", 5, 30, 30, {{1, 55792, 128}}, 234},
        {"8 layers of 320x176, 3 sets to first id 72817", 8, 320, 176, tileSetsUpTo(3, 36408, 72817, 848, 64), 1800},
    };
}

// A deterministic generator (a 64-bit linear congruential one), so that levels are the same each run.
class ShapeRandom {
public:
    explicit ShapeRandom(uint64_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int32_t below(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
    double unit() { return next() / 2147483648.0; }

private:
    uint64_t state_;
};

// zlib data at zlib's fastest level: levels of millions of cells are made for every run.
inline std::vector<uint8_t> fastDeflate(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    out.resize(size);
    return out;
}

// A layer of a level: the tile set its "set" names (by position) and its cells' global ids.
struct LayerCells {
    size_t set = 0;
    std::vector<uint32_t> ids;
    bool zlib = true;  // else plain base64, four times the bytes of its ids in the file
};

// The map text of a level of width x height cells over these tile sets ("s<k>", sheet "s<k>.png"
// beside the map), with zlib layers "bg-<i>".
inline std::string levelTextOf(int32_t width, int32_t height, const std::vector<TileSetShape>& sets,
                               const std::vector<LayerCells>& layers) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
        "width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"16\" tileheight=\"16\">\n";
    for (size_t k = 0; k < sets.size(); ++k) {
        const TileSetShape& s = sets[k];
        text += " <tileset firstgid=\"" + std::to_string(s.firstGid) + "\" name=\"s" + std::to_string(k) +
                "\" tilewidth=\"" + std::to_string(s.tileSize) + "\" tileheight=\"" + std::to_string(s.tileSize) +
                "\" spacing=\"" + std::to_string(s.spacing) + "\" margin=\"" + std::to_string(s.margin) +
                "\" tilecount=\"" + std::to_string(s.tiles) + "\" columns=\"" + std::to_string(s.columns) +
                "\">\n  <image source=\"s" + std::to_string(k) + ".png\" width=\"" + std::to_string(s.imageWidth()) +
                "\" height=\"" + std::to_string(s.imageHeight()) + "\"/>\n </tileset>\n";
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        text += " <layer id=\"" + std::to_string(i + 1) + "\" name=\"bg-" + std::to_string(i) + "\" width=\"" +
                std::to_string(width) + "\" height=\"" + std::to_string(height) +
                "\">\n  <properties>\n   <property name=\"set\" value=\"s" + std::to_string(layers[i].set) +
                "\"/>\n  </properties>\n  <data encoding=\"base64\"" +
                (layers[i].zlib ? " compression=\"zlib\">" : ">") +
                tmx::base64(layers[i].zlib ? fastDeflate(tmx::littleEndian(layers[i].ids))
                                           : tmx::littleEndian(layers[i].ids)) +
                "</data>\n </layer>\n";
    }
    return text + "</map>\n";
}

// The cells of a shape: layer i draws mostly on tile set i mod sets, a tenth of its tiles from the
// others, all from `distinct` tiles shared out among the sets by their sizes.
inline std::vector<LayerCells> layersOf(const LevelShape& shape) {
    ShapeRandom random(12345);
    int64_t allTiles = 0;
    for (const auto& s : shape.sets) allTiles += s.tiles;
    std::vector<std::vector<uint32_t>> pools;
    for (const auto& s : shape.sets) {
        const int64_t share = std::max<int64_t>(1, shape.distinct * int64_t{s.tiles} / std::max<int64_t>(allTiles, 1));
        std::vector<uint32_t> pool;
        for (int64_t i = 0; i < std::min<int64_t>(share, s.tiles); ++i)
            pool.push_back(static_cast<uint32_t>(s.firstGid + (i * s.tiles) / share));
        pools.push_back(pool);
    }
    const size_t cells = static_cast<size_t>(shape.width) * static_cast<size_t>(shape.height);
    std::vector<LayerCells> layers;
    for (int32_t i = 0; i < shape.layers; ++i) {
        LayerCells layer{static_cast<size_t>(i) % shape.sets.size(), std::vector<uint32_t>(cells, 0)};
        for (auto& id : layer.ids) {
            if (random.unit() >= shape.filled) continue;
            size_t from = layer.set;
            if (shape.sets.size() > 1 && random.below(10) == 0)
                from = static_cast<size_t>(random.below(static_cast<int32_t>(shape.sets.size())));
            const auto& pool = pools[from];
            id = pool[static_cast<size_t>(random.below(static_cast<int32_t>(pool.size())))];
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

inline std::string levelText(const LevelShape& shape) {
    return levelTextOf(shape.width, shape.height, shape.sets, layersOf(shape));
}

// A 1 x 1 map over the 38 tiles of "tiles.png" from `firstId`, with `count` layers of one cell holding
// `id` (0, no tile, for an empty layer), each copied when asked: a few kilobytes that ask for much.
inline std::string smallLayersText(int count, int firstId, int id, bool copied) {
    std::string text = "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"" +
                       std::to_string(firstId) +
                       "\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset>";
    for (int i = 0; i < count; ++i) {
        text += "<layer name=\"l" + std::to_string(i) +
                "\" width=\"1\" height=\"1\"><properties><property name=\"set\" value=\"t\"/>" +
                (copied ? "<property name=\"copy\" value=\"shade\"/>" : "") + "</properties><data encoding=\"csv\">" +
                std::to_string(id) + "</data></layer>";
    }
    return text + "</map>";
}

// The colour of tile t of a sheet (all of it but its black top-left pixel).
inline uint32_t tileColour(int32_t t) { return 0xFF000000u | ((static_cast<uint32_t>(t) * 2654435761u) & 0xFFFFFFu); }

// A sheet of `tiles` tiles laid out as the tile set says: each tile filled with its colour and a black
// top-left pixel, the margin and spacing left transparent.
inline std::shared_ptr<platform::display::BitmapData> sheetOf(const TileSetShape& s) {
    auto sheet = std::make_shared<platform::display::BitmapData>(s.imageWidth(), s.imageHeight(), true, 0);
    for (int32_t t = 0; t < s.tiles; ++t) {
        const int32_t x = s.margin + (t % s.columns) * (s.tileSize + s.spacing);
        const int32_t y = s.margin + (t / s.columns) * (s.tileSize + s.spacing);
        sheet->fillRect(platform::geom::Rectangle(x, y, s.tileSize, s.tileSize), tileColour(t));
        sheet->setPixel32(x, y, 0xFF000000u);
    }
    return sheet;
}

// The level's text at "assets/maps/level.tmx" and its sheets at "assets/maps/s<k>.png", made once and
// handed out as copies (callers may draw into what they get). Further texts and images may be added.
class LevelShapeAssets : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, std::shared_ptr<platform::display::BitmapData>> images;

    void setLevel(const LevelShape& shape) {
        texts["assets/maps/level.tmx"] = levelText(shape);
        setSheets(shape.sets);
    }
    void setSheets(const std::vector<TileSetShape>& sets) {
        for (size_t k = 0; k < sets.size(); ++k)
            images["assets/maps/s" + std::to_string(k) + ".png"] = sheetOf(sets[k]);
    }
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type) override {
        if (type == platform::assets::AssetType::IMAGE) return images.count(id) != 0;
        if (type == platform::assets::AssetType::TEXT) return texts.count(id) != 0;
        return texts.count(id) != 0 || images.count(id) != 0;
    }
    bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
    std::optional<std::string> getText(const std::string& id) override {
        auto it = texts.find(id);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    platform::assets::BitmapDataPtr getBitmapData(const std::string& id) override {
        auto it = images.find(id);
        return it == images.end() || !it->second ? nullptr : it->second->clone();
    }
};

}  // namespace testsupport
