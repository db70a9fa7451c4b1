// Tile layer data: base64 (plain and zlib) and CSV, the tile ids they give, and damaged data.
#include <gtest/gtest.h>

#include "TmxText.h"
#include "runtime/Error.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;

namespace {

constexpr uint32_t kFlipH = 0x80000000u;
constexpr int64_t kMaxCells = int64_t{5} << 20;  // the most ids a map's layers may hold (2048 x 2560)

// The map with the game's tile set and one layer; the layer is returned, the map kept alive beside it.
struct OneLayer {
    std::unique_ptr<TiledMap> map;
    TiledTileLayer* layer = nullptr;

    OneLayer(int width, int height, const std::string& dataAttributes, const std::string& text) {
        map = tmx::read(tmx::doc(std::string(tmx::kTilesetT) + tmx::layer("l", width, height, dataAttributes, text)));
        layer = static_cast<TiledTileLayer*>(map->layers.at(0).get());
    }
};

const char* const kInfinite = "TiledLayer l - infinite maps are not read (its data is in chunks)";

std::string errorOf(TiledTileLayer& layer) {
    try {
        layer.get_tileArray();
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "(no error)";
}

std::vector<uint32_t> pattern(size_t n) {
    std::vector<uint32_t> ids(n);
    for (size_t i = 0; i < n; ++i) ids[i] = static_cast<uint32_t>(i % 39);
    return ids;
}

std::vector<int32_t> resolved(const std::vector<uint32_t>& ids) {
    std::vector<int32_t> out;
    for (uint32_t v : ids) out.push_back(v >= 1 && v <= 38 ? static_cast<int32_t>(v) : 0);
    return out;
}

}  // namespace

TEST(TiledTileLayer, Base64WrappedInLineBreaksDecodesExactly) {
    std::vector<uint32_t> ids = pattern(8);
    std::string packed = tmx::base64(tmx::deflate(tmx::littleEndian(ids)));
    // As the game's maps hold it: CR LF and blanks around the text.
    OneLayer zlib(4, 2, " encoding=\"base64\" compression=\"zlib\"", "\r\n   " + packed + "\r\n  ");
    EXPECT_EQ(zlib.layer->get_tileArray(), resolved(ids));

    // Plain base64 with single line breaks between groups of four.
    std::string plain = tmx::base64(tmx::littleEndian(ids));
    std::string broken;
    for (size_t i = 0; i < plain.size(); i += 4) broken += plain.substr(i, 4) + (i % 8 ? "\r\n" : "\n");
    OneLayer split(4, 2, " encoding=\"base64\"", broken);
    EXPECT_EQ(split.layer->get_tileArray(), resolved(ids));

    EXPECT_EQ(TiledTileLayer::base64ToByteArray("AQAAAA==")->data, (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(TiledTileLayer::BASE64_CHARS.size(), 65u);
}

TEST(TiledTileLayer, GameSizedZlibLayers) {
    for (int side : {64, 96}) {
        std::vector<uint32_t> ids = pattern(static_cast<size_t>(side) * side);
        OneLayer l(side, side, " encoding=\"base64\" compression=\"zlib\"",
                   tmx::base64(tmx::deflate(tmx::littleEndian(ids))));
        EXPECT_EQ(l.layer->get_tileArray().size(), static_cast<size_t>(side) * side);
        EXPECT_EQ(l.layer->get_tileArray(), resolved(ids));
        EXPECT_EQ(l.layer->tiles.size(), ids.size());
    }
}

TEST(TiledTileLayer, Base64IdsLoseTheirFlagsAndUnownedIdsBecomeEmpty) {
    std::vector<uint32_t> ids{5 | kFlipH, 0, 39, 38};
    OneLayer l(4, 1, " encoding=\"base64\"", tmx::base64(tmx::littleEndian(ids)));
    EXPECT_EQ(l.layer->get_tileArray(), (std::vector<int32_t>{5, 0, 0, 38}));
    ASSERT_EQ(l.layer->tiles.size(), 4u);
    ASSERT_TRUE(l.layer->tiles[0]);
    EXPECT_TRUE(l.layer->tiles[0]->isFlipHorizontally);
    EXPECT_FALSE(l.layer->tiles[1]);
    EXPECT_FALSE(l.layer->tiles[2]);
    EXPECT_EQ(l.layer->tiles[3]->tilesetID, 38);
    // The list is made once: later reads return it as it is.
    EXPECT_EQ(&l.layer->get_tileArray(), &l.layer->get_tileArray());
}

TEST(TiledTileLayer, CsvCellsKeepEveryBit) {
    struct Case {
        const char* text;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {"2147483653,0,39", {static_cast<int32_t>(5 | kFlipH), 0, 39}},
        {"1,2,\n3,4,", {1, 2, 3, 4}},
        {"1,2\n3,4\n  ", {1, 2, 3, 4, 0}},  // the blank last line is a cell without digits
        {"1,2\r\n3\n4,5", {1, 2, 3, 5}},    // CR LF anywhere makes it the separator
        {"\r\n  1,,2\n", {1, 2}},           // leading white space dropped, empty cells skipped
        {"<![CDATA[7,8]]>", {7, 8}},
    };
    for (const Case& c : cases) {
        OneLayer l(4, 1, " encoding=\"csv\"", c.text);
        EXPECT_EQ(l.layer->get_tileArray(), c.ids) << c.text;
        EXPECT_TRUE(l.layer->tiles.empty());
    }
    OneLayer l(1, 1, " encoding=\"csv\"", " 1,2 ");
    EXPECT_EQ(l.layer->get_csvData(), "1,2 ");
}

TEST(TiledTileLayer, ErrorTexts) {
    struct Case {
        const char* dataAttributes;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "AQAAAA==", "data is missing attribute encoding"},
        {"", "<tile gid=\"1\"/>", "data is missing attribute encoding"},  // Tiled's XML layer data
        {" encoding=\"xml\"", "AQAAAA==", "Must use base64 encoding in order to get tileArray data."},
        {" encoding=\"base64\" compression=\"gzip\"", "AQAAAA==", "TiledLayer - data compression type not supported!"},
        {" encoding=\"base64\"", "AQAAAAI=", "End of the byte array"},
        {" encoding=\"base64\"", "", "data does not have data"},
        // An infinite map, whatever its encoding.
        {" encoding=\"csv\"", "\r\n<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk>\r\n", kInfinite},
        {" encoding=\"base64\"", "<chunk x=\"-16\" y=\"0\" width=\"1\" height=\"1\">AQAAAA==</chunk>", kInfinite},
        {"", "<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\"><tile gid=\"1\"/></chunk>", kInfinite},
    };
    for (const Case& c : cases) {
        OneLayer l(1, 1, c.dataAttributes, c.text);
        EXPECT_EQ(errorOf(*l.layer), c.error) << c.dataAttributes;
        // What was read before the fault stays, and is returned without a new attempt.
        size_t kept = l.layer->get_tileArray().size();
        EXPECT_EQ(kept, std::string(c.text) == "AQAAAAI=" ? 1u : 0u) << c.dataAttributes;
    }
    OneLayer base64(1, 1, " encoding=\"base64\"", "AQAAAA==");
    EXPECT_THROW(base64.layer->get_csvData(), runtime::Error);
    try {
        base64.layer->get_csvData();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Must use CSV encoding in order to get CSV data.");
    }
}

TEST(TiledTileLayer, DamagedZlibDataIsRefusedAndInflationStaysWithinAFixedBound) {
    std::vector<uint8_t> good = tmx::deflate(tmx::littleEndian(pattern(8)));
    std::vector<uint8_t> damaged = good;
    damaged[3] ^= 0xFF;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    std::vector<uint8_t> notZlib{'g', 'a', 'r', 'b', 'a', 'g', 'e', '!'};
    // One id more than any layer may hold, in a few kilobytes.
    std::vector<uint8_t> bomb = tmx::deflate(std::vector<uint8_t>(kMaxCells * 4 + 4, 0));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {"damaged", damaged, "TiledLayer - zlib data is damaged"},
        {"not zlib", notZlib, "TiledLayer - zlib data is damaged"},
        {"truncated", truncated, "TiledLayer - zlib data ends before its stream does"},
        {"bomb", bomb, "TiledLayer - zlib data holds more than 20971520 bytes"},
    };
    for (const Case& c : cases) {
        OneLayer l(4, 2, " encoding=\"base64\" compression=\"zlib\"", tmx::base64(c.bytes));
        EXPECT_EQ(errorOf(*l.layer).substr(0, c.error.size()), c.error) << c.what;
        EXPECT_TRUE(l.layer->get_tileArray().empty()) << c.what;
    }
    // The ids are not compared with the layer's cells: fewer or more, the tile map takes them all.
    for (int width : {8, 4, 1, -4}) {
        OneLayer l(width, width < 8 ? 1 : 8, " encoding=\"base64\" compression=\"zlib\"", tmx::base64(good));
        EXPECT_EQ(l.layer->get_tileArray().size(), 8u) << width;
    }
}

TEST(TiledTileLayer, DeclaredSizesAndDecodedIdsHaveAFixedBound) {
    auto mapOf = [](int width, int height, const std::string& children) {
        return "<map width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
               "\" tilewidth=\"16\" tileheight=\"16\">" + children + "</map>";
    };
    auto errorReading = [](const std::string& text) {
        try {
            tmx::read(text);
        } catch (const runtime::Error& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // 2048 x 2560 is the largest map and layer of that width; the cells are never allocated by the
    // reader, and declared sizes cost nothing across layers.
    auto largest = tmx::read(mapOf(2048, 2560,
                                   tmx::layer("l", 2048, 2560, " encoding=\"csv\"", "1,2") +
                                       tmx::layer("m", 2560, 2048, " encoding=\"csv\"", "3")));
    EXPECT_EQ(static_cast<TiledTileLayer&>(*largest->layers.at(0)).get_tileArray(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(static_cast<TiledTileLayer&>(*largest->layers.at(1)).get_tileArray(), (std::vector<int32_t>{3}));
    EXPECT_EQ(errorReading(mapOf(46340, 46340, "")), "TMX map of 46340 x 46340 tiles holds more than 5242880 tiles");
    EXPECT_EQ(errorReading(mapOf(2048, 2561, "")), "TMX map of 2048 x 2561 tiles holds more than 5242880 tiles");
    EXPECT_EQ(errorReading(mapOf(4, 2, tmx::layer("big", 2290, 2290, " encoding=\"csv\"", "1"))),
              "TiledLayer big of 2290 x 2290 tiles holds more than 5242880 tiles");

    // CSV text with one cell more than any layer may hold.
    std::string cells;
    cells.reserve(static_cast<size_t>(kMaxCells) * 2 + 2);
    for (int64_t i = 0; i <= kMaxCells; ++i) cells += "0,";
    OneLayer csv(4, 2, " encoding=\"csv\"", cells);
    EXPECT_EQ(errorOf(*csv.layer), "TiledLayer - data holds more than 5242880 tile ids");
}

TEST(TiledTileLayer, Base64OutsideTheAlphabetReadsAsZero) {
    // Unknown characters count as value 0 and a tab inside a group is decoded, never skipped.
    auto bytes = TiledTileLayer::base64ToByteArray("\t\xff\x80!AQAAAA");
    EXPECT_EQ(bytes->data.size(), 6u);
    EXPECT_EQ(bytes->data[0], 0);
    EXPECT_TRUE(TiledTileLayer::base64ToByteArray("AQA")->data.empty());
}

TEST(TiledTileLayer, Base64IdsHaveTheOwnersTheMapFinds) {
    // Overlapping ranges (the earlier set in the file wins), two sets of one name (both own their
    // ids), an image collection (only its tiles), a set without a tile size (every id up to the next
    // set) and a last one whose range wraps past 32 bits.
    auto map = tmx::read(
        tmx::doc("<tileset firstgid=\"1\" name=\"twice\" tilewidth=\"16\" tileheight=\"16\"><image "
                 "source=\"a.png\" width=\"64\" height=\"16\"/></tileset>"
                 "<tileset firstgid=\"3\" name=\"a\" tilewidth=\"16\" tileheight=\"16\"><image "
                 "source=\"a.png\" width=\"64\" height=\"16\"/></tileset>"
                 "<tileset firstgid=\"5\" name=\"b\" tilewidth=\"16\" tileheight=\"16\"><image "
                 "source=\"b.png\" width=\"32\" height=\"32\"/></tileset>"
                 "<tileset firstgid=\"20\" name=\"twice\" tilewidth=\"16\" tileheight=\"16\"><image "
                 "source=\"c.png\" width=\"32\" height=\"16\"/></tileset>"
                 "<tileset firstgid=\"25\" name=\"c\" tilewidth=\"16\" tileheight=\"16\"><tile id=\"0\"><image "
                 "source=\"p.png\" width=\"16\" height=\"16\"/></tile><tile id=\"2\"><image "
                 "source=\"q.png\" width=\"16\" height=\"16\"/></tile></tileset>"
                 "<tileset firstgid=\"30\" name=\"all\"><image source=\"d.png\"/></tileset>"
                 "<tileset firstgid=\"2147483600\" name=\"wraps\"><image source=\"e.png\"/></tileset>"));
    std::vector<uint32_t> ids;
    for (uint32_t id = 0; id < 40; ++id) ids.push_back(id);
    for (uint32_t id : {536870911u, 2147483599u, 2147483647u}) ids.push_back(id);
    const std::string layer = tmx::layer("l", 4, 2, " encoding=\"base64\"", tmx::base64(tmx::littleEndian(ids)));
    XmlElement document = TiledXml::parse(tmx::doc(layer));
    TiledTileLayer read(document.child(document.node.child("map").child("layer")), map.get());
    const auto& tileArray = read.get_tileArray();
    ASSERT_EQ(tileArray.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t id = static_cast<int32_t>(ids[i] & 0x1FFFFFFF);
        const bool owned = map->getGidOwner(id) != nullptr;
        EXPECT_EQ(tileArray[i], owned ? id : 0) << ids[i];
        EXPECT_EQ(read.tiles[i].has_value(), owned) << ids[i];
        EXPECT_EQ(read.resolveTile(static_cast<int32_t>(ids[i])), owned ? id : 0) << ids[i];
    }
    // 1 and 2 in the first "twice"; 4 in it too; 9 to 19 in none; 21 in the second "twice"; 25 and
    // 27 in the collection, 26 in none; 35 in "all".
    std::vector<int32_t> some;
    for (size_t i : {1, 2, 4, 9, 21, 25, 26, 27, 35}) some.push_back(tileArray[i]);
    EXPECT_EQ(some, (std::vector<int32_t>{1, 2, 4, 0, 21, 25, 0, 27, 35}));
    EXPECT_EQ(map->getGidOwner(4), map->tilesetArray[0]);
}
