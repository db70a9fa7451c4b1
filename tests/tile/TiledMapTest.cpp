// The map reader: attribute rules, the map element, properties and "noload", layers in document order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EmbeddedAssets.h"
#include "TmxText.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;

// Each text goes through both readers, which share their rules: leading blanks, a sign and a 0x
// prefix are taken, reading stops at the first character that is not a digit, and a text without
// digits gives 0. They part only in range: toInt is held to the signed 32-bit range, while toGid
// goes up to 0xFFFFFFFF, because the high bits of a gid carry flip flags.
TEST(TiledXml, IntegerAndGidRules) {
    struct Case {
        const char* text;
        int32_t asInt;
        uint32_t asGid;
    };
    // 2147483648 shows the difference: toInt stops at 2147483647, toGid keeps the bit pattern
    // 0x80000000. A negative number keeps its two's complement pattern, so -7 is 0xFFFFFFF9 as a
    // gid, and one below the range stops at the lowest signed value in both.
    const Case cases[] = {
        {"16px", 16, 16},
        {"1.5", 1, 1},
        {"0x1F", 31, 31},
        {"0X1f", 31, 31},
        {" \t-7", -7, 0xFFFFFFF9u},
        {"+5", 5, 5},
        {"px", 0, 0},
        {"", 0, 0},
        {"0x", 0, 0},
        {"2147483648", 2147483647, 0x80000000u},
        {"4294967295", 2147483647, 0xFFFFFFFFu},
        {"99999999999999999999", 2147483647, 0xFFFFFFFFu},
        {"-99999999999999999999", -2147483647 - 1, 0x80000000u},
        {"0xFFFFFFFF", 2147483647, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TiledXml::toInt(c.text), c.asInt) << c.text;
        // The cast compares bit patterns, so a gid whose top bit is set can be written in the
        // table as a plain hexadecimal number.
        EXPECT_EQ(static_cast<uint32_t>(TiledXml::toGid(c.text)), c.asGid) << c.text;
    }
}

// A real number is the longest numeric start of the text, so a unit or comma behind it is dropped
// and "5e" gives 5, its exponent having no digits. Too large a number becomes infinity, too small
// a one 0, and a text that starts with no number becomes NaN rather than 0, unlike the integer
// rule.
TEST(TiledXml, RealAndColourRules) {
    EXPECT_EQ(TiledXml::toFloat(" 0.66"), 0.66);
    EXPECT_EQ(TiledXml::toFloat("12.75px"), 12.75);
    EXPECT_EQ(TiledXml::toFloat("-2e3,"), -2000.0);
    EXPECT_EQ(TiledXml::toFloat("5e"), 5.0);
    EXPECT_EQ(TiledXml::toFloat("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TiledXml::toFloat("1e-999"), 0.0);
    EXPECT_EQ(TiledXml::toFloat("0." + std::string(400, '0') + "1"), 0.0);  // below the doubles without an exponent
    // The words "nan" and "inf" are not numbers here, although strtod would take them. "inf" is
    // the telling case, since an infinity would fail the isnan check.
    for (const char* none : {"", "abc", ".", "-", "nan", "inf"})
        EXPECT_TRUE(std::isnan(TiledXml::toFloat(none))) << none;

    // Six digits get a full alpha of 0xFF in front, eight digits bring their own alpha first, and
    // a text that is no colour gives 0, which is fully transparent black.
    EXPECT_EQ(static_cast<uint32_t>(TiledXml::toColor("#ff0000")), 0xFFFF0000u);
    EXPECT_EQ(static_cast<uint32_t>(TiledXml::toColor("#80ff0000")), 0x80FF0000u);
    EXPECT_EQ(TiledXml::toColor("redish"), 0);
}

// The content of a data element must be one piece: either plain text, or a single CDATA section
// with nothing but blanks around it.
TEST(TiledXml, TextContentRules) {
    auto data = [](const std::string& inner) {
        XmlElement document = TiledXml::parse("<data>" + inner + "</data>");
        return TiledXml::innerData(document.node.child("data"));
    };
    // Plain text comes back with its blanks and line ends, whereas the blanks around a CDATA
    // section are left out. A caller therefore has to cope with white space in the first form.
    EXPECT_EQ(data("\r\n AQID\r\n"), "\r\n AQID\r\n");
    EXPECT_EQ(data("<![CDATA[1,2]]>"), "1,2");
    EXPECT_EQ(data("\r\n  <![CDATA[1,2]]>\r\n"), "1,2");
    struct Fault {
        const char* inner;
        const char* error;
    };
    // The two messages separate the cases: no text at all, even with a child element present, is
    // "does not have data", while text next to anything else is "does not only have data". The
    // last case shows that two CDATA sections are refused and not joined.
    const Fault faults[] = {{"", "data does not have data"},
                            {"<x/>", "data does not have data"},
                            {"1<x/>", "data does not only have data"},
                            {"<![CDATA[1]]>2", "data does not only have data"},
                            {" <![CDATA[1]]> <![CDATA[2]]>", "data does not only have data"}};
    for (const Fault& f : faults) {
        try {
            data(f.inner);
            // Reached only when innerData throws nothing. Without this line a fault that is
            // wrongly accepted would pass the test unnoticed.
            ADD_FAILURE() << f.inner;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), f.error) << f.inner;
        }
    }
}

// The full sizes are in pixels, tiles times tile size: 64 * 16 = 1024 and 32 * 8 = 256. The tile
// width is written "16px" to show that map attributes follow the integer rule above.
TEST(TiledMap, MapAttributesAndTheirDefaults) {
    auto map =
        tmx::read("<map width=\"64\" height=\"32\" tilewidth=\"16px\" tileheight=\"8\" backgroundcolor=\"#102030\"/>");
    EXPECT_EQ(map->version, "unknown");
    EXPECT_EQ(map->orientation, "orthogonal");
    EXPECT_EQ(map->width, 64);
    EXPECT_EQ(map->tileWidth, 16);
    EXPECT_EQ(map->fullWidth, 1024);
    EXPECT_EQ(map->fullHeight, 256);
    EXPECT_EQ(static_cast<uint32_t>(map->backgroundColor), 0xFF102030u);

    // An attribute that is present but has no digits reads as 0 and makes the full width 4 * 0 =
    // 0. Only an absent one is an error, as the next test shows.
    auto noDigits = tmx::read("<map width=\"4\" height=\"4\" tilewidth=\"wide\" tileheight=\"16\"/>");
    EXPECT_EQ(noDigits->tileWidth, 0);
    EXPECT_EQ(noDigits->fullWidth, 0);
}

// The texts are compared whole, so a change of wording in the reader has to be made here as well.
TEST(TiledMap, ErrorTexts) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Each entry leaves out one thing the reader insists on. The layer without a name also has an
    // empty data element, and it is the missing name that gets reported.
    const Case cases[] = {
        {"<other/>", "Document is missing element map"},
        {"", "Document is missing element map"},  // a text without any element is an empty document
        {"<?xml version=\"1.0\"?>\r\n<!-- no map -->\r\n", "Document is missing element map"},
        {"<map height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "map is missing attribute width"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"1\"/>", "map is missing attribute tileheight"},
        {tmx::doc("<layer width=\"1\" height=\"1\"><data/></layer>"), "layer is missing attribute name"},
        {tmx::doc("<properties><property name=\"a\"/></properties>"), "property is missing attribute value"},
        {tmx::doc("<layer name=\"a\" width=\"1\" height=\"1\"/>"), "Error loading TiledLayer level data"},
        {tmx::doc("<imagelayer name=\"a\"/>"), "imagelayer is missing element image"},
        {tmx::doc("<imagelayer name=\"a\"><image/></imagelayer>"), "image is missing attribute source"},
    };
    for (const Case& c : cases) EXPECT_EQ(tmx::errorOf(c.text), c.error) << c.text;
    // A document that is not well-formed is refused with the fault and where it lies.
    EXPECT_EQ(tmx::errorOf("<map width=\"1\""),
              "TMX document is not well-formed: Error parsing start element tag at offset 13");
}

// The map property "noload" lists names to leave out, and one list serves tile sets and layers
// alike. Names may be separated by a semicolon, a comma or a bar, and blanks around them are
// trimmed.
TEST(TiledMap, NoLoadKeepsNamedTileSetsAndLayersOut) {
    const std::string children =
        std::string(tmx::kTilesetT) + "<tileset name=\"u\" firstgid=\"40\"><image source=\"u.png\"/></tileset>" +
        tmx::layer("bg-0", 1, 1, " encoding=\"csv\"", "1") + tmx::layer("bg-1", 1, 1, " encoding=\"csv\"", "1") +
        tmx::layer("cl", 1, 1, " encoding=\"csv\"", "1");
    // The value splits into "bg-1", "cl" and "t", which leaves the layer "bg-0" and the tile set
    // "u" out of the children.
    auto map =
        tmx::read(tmx::doc("<properties><property name=\"noload\" value=\" bg-1 ; cl|t \"/></properties>" + children));
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0]->name, "bg-0");
    EXPECT_FALSE(map->getLayer("cl"));
    EXPECT_FALSE(map->getTileSet("t"));
    ASSERT_EQ(map->tilesetArray.size(), 1u);
    EXPECT_EQ(map->tilesetArray[0]->name, "u");

    // A separator at the end enters the empty name: tile sets without a name are skipped.
    auto trailing =
        tmx::read(tmx::doc("<properties><property name=\"noload\" value=\"cl,\"/></properties>"
                           "<tileset firstgid=\"1\" source=\"missing.tsx\"/>" +
                           children));
    // "cl," splits into "cl" and the empty name. The set from missing.tsx gets no name because its
    // file cannot be read, so the empty entry matches it. The two named sets stay, and so do
    // "bg-0" and "bg-1".
    EXPECT_TRUE(trailing->noLoadHash.count(""));
    EXPECT_EQ(trailing->tilesetArray.size(), 2u);
    EXPECT_EQ(trailing->layers.size(), 2u);
}

// Element names are matched without regard to case, and the position in the layers array follows
// the document across all three kinds, not kind by kind.
TEST(TiledMap, LayersInDocumentOrderWhateverTheCaseOfTheirKind) {
    auto map =
        tmx::read(tmx::doc("<Layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></Layer>"
                           "<group name=\"g\"/>"
                           "<OBJECTGROUP name=\"a\" visible=\"false\"/>"
                           "<imagelayer name=\"i\" visible=\"0\" opacity=\"0.5\" offsetx=\"3\" offsety=\"-2\"><image "
                           "source=\"p.png\"/></imagelayer>"));
    // Four elements give three layers: the group is passed over without an error and takes up no
    // index.
    ASSERT_EQ(map->layers.size(), 3u);
    EXPECT_EQ(map->layers[0]->type, TiledLayerType::TILE);
    EXPECT_EQ(map->layers[1]->type, TiledLayerType::OBJECT);
    EXPECT_EQ(map->layers[2]->type, TiledLayerType::IMAGE);
    EXPECT_EQ(toString(map->layers[2]->type), "TiledLayerType.IMAGE");
    // The later of two layers with one name is the one found by name.
    EXPECT_EQ(map->getLayer("a"), map->layers[1]);
    // The text "false" leaves a layer visible, and the text "0" hides it. Code that writes maps
    // for this reader has to use "0".
    EXPECT_TRUE(map->layers[1]->visible);
    EXPECT_FALSE(map->layers[2]->visible);
    EXPECT_EQ(map->layers[2]->opacity, 0.5);
    EXPECT_EQ(map->layers[2]->offsetX, 3);
    EXPECT_EQ(map->layers[2]->offsetY, -2);
    EXPECT_EQ(map->layers[0]->map, map.get());
}

// Several properties elements add up to one set. A repeated key takes the later value, so "a" goes
// from 1 to 3, while "b" from the first element survives, which leaves two keys and not three.
TEST(TiledMap, PropertiesMergeInDocumentOrder) {
    auto map = tmx::read(
        tmx::doc("<properties><property name=\"a\" value=\"1\"/><property name=\"b\" value=\"2\"/></properties>"
                 "<properties><property name=\"a\" value=\"3\"/></properties>"));
    EXPECT_EQ(map->properties->get("a"), "3");
    EXPECT_EQ(map->properties->resolve("b"), "2");
    EXPECT_FALSE(map->properties->get("c"));
    EXPECT_EQ(map->properties->keysIterator().size(), 2u);
}

// Lookup by name and lookup by id are separate: a later set of the same name hides the earlier one
// from getTileSet, but takes none of its ids. Each 32 by 16 image holds two tiles of 16, so the
// sets own ids 1 to 2 and 10 to 11.
TEST(TiledMap, TileSetsOfOneNameKeepTheirIds) {
    auto map = tmx::read(tmx::doc(
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"a.png\" width=\"32\" "
        "height=\"16\"/><tile id=\"1\"><properties><property name=\"from\" value=\"a\"/></properties></tile></tileset>"
        "<tileset firstgid=\"10\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"b.png\" width=\"32\" "
        "height=\"16\"/></tileset>" +
        tmx::layer("l", 4, 1, " encoding=\"base64\"", tmx::base64(tmx::littleEndian({1, 2, 11, 12}))) +
        "<objectgroup name=\"obj\"><object gid=\"2\" x=\"0\" y=\"0\"/></objectgroup>"));
    ASSERT_EQ(map->tilesetArray.size(), 2u);
    // By name the later one answers; the ids are owned by both.
    EXPECT_EQ(map->getTileSet("t"), map->tilesetArray[1]);
    EXPECT_EQ(map->getGidOwner(1), map->tilesetArray[0]);
    EXPECT_EQ(map->getGidOwner(11), map->tilesetArray[1]);
    EXPECT_FALSE(map->getGidOwner(3));
    // Id 12 is one past the second set's last tile. It has no owner, so the layer stores 0, the
    // empty cell, in its place.
    EXPECT_EQ(static_cast<TiledTileLayer&>(*map->getLayer("l")).get_tileArray(), (std::vector<int32_t>{1, 2, 11, 0}));
    // Gid 2 is tile 1 of the first set (2 - 1), whose properties say "a". Had the object gone by
    // the name "t", it would have reached the second set, which has no properties.
    const auto& object = *static_cast<TiledObjectLayer&>(*map->getLayer("obj")).objects.at(0);
    ASSERT_TRUE(object.shared);
    EXPECT_EQ(object.shared->get("from"), "a");
}

TEST(TiledMap, SetsWithoutACountOwnTheIdsUpToTheNextSet) {
    // In document order: a sheet without an image size or tile count, one with a tile count, a set
    // without a tile size, an external file the catalogue lacks, a sized sheet and a last uncounted
    // one; a layer of ids at the ends of their ranges.
    const std::vector<uint32_t> ids{1, 9, 10, 19, 20, 29, 30, 33, 34, 41, 42, 50, 16777264, 16777265};
    auto map = tmx::read(tmx::doc(
        "<tileset firstgid=\"1\" name=\"a\" tilewidth=\"16\" tileheight=\"16\"><image source=\"a.png\"/></tileset>"
        "<tileset firstgid=\"30\" name=\"b\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\"><image "
        "source=\"b.png\"/></tileset>"
        "<tileset firstgid=\"10\" name=\"c\"><image source=\"c.png\" width=\"64\" height=\"16\"/></tileset>"
        "<tileset firstgid=\"20\" source=\"gone.tsx\"/>"
        "<tileset firstgid=\"40\" name=\"e\" tilewidth=\"16\" tileheight=\"16\"><image source=\"e.png\" width=\"32\" "
        "height=\"16\"/></tileset>"
        "<tileset firstgid=\"50\" name=\"f\" tilewidth=\"16\" tileheight=\"16\"><image source=\"f.png\"/></tileset>" +
        tmx::layer("l", 14, 1, " encoding=\"base64\"", tmx::base64(tmx::littleEndian(ids)))));
    std::vector<int32_t> counts;
    for (const auto& tileset : map->tilesetArray) counts.push_back(tileset->numTiles);
    // The next set is the one with the next higher first id, not the next in the document: "a"
    // runs from 1 up to 10 and gets 9, although the set from 30 follows it directly. The set from
    // 10 has no tile size, so its image width is of no use and it too runs on, to 20. The last has
    // nothing above it and gets the fixed limit of 16777215.
    EXPECT_EQ(counts, (std::vector<int32_t>{9, 4, 10, 10, 2, 16777215}));

    // Indexes into tilesetArray, one for each id in the list above, with -1 for no owner. Ids 34
    // and 42 fall just behind counted sets (30 + 4 and 40 + 2), and 16777265 is one past the last
    // set's end, 50 + 16777215 - 1 = 16777264.
    const std::vector<int32_t> owner{0, 0, 2, 2, 3, 3, 1, 1, -1, 4, -1, 5, 5, -1};
    const auto& tileArray = static_cast<TiledTileLayer&>(*map->getLayer("l")).get_tileArray();
    ASSERT_EQ(tileArray.size(), ids.size());
    // Ownership and the layer's cells are checked together, since they must agree: an id with an
    // owner is kept as it is, one without becomes 0.
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto expected = owner[i] < 0 ? nullptr : map->tilesetArray[owner[i]];
        EXPECT_EQ(map->getGidOwner(static_cast<int32_t>(ids[i])), expected) << ids[i];
        EXPECT_EQ(tileArray[i], owner[i] < 0 ? 0 : static_cast<int32_t>(ids[i])) << ids[i];
    }
    // A lone set without a count keeps every id from its first.
    auto lone = tmx::read(tmx::doc("<tileset firstgid=\"5\" source=\"gone.tsx\"/>"));
    EXPECT_EQ(lone->tilesetArray.at(0)->numTiles, 16777215);
}

TEST(TiledMap, ImageCollectionsOwnTheIdsOfTheirTiles) {
    // A collection of tiles 0 and 2 from id 1, an empty collection, then a sheet from id 4.
    auto map = tmx::read(tmx::doc(
        "<tileset firstgid=\"1\" name=\"c\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\">"
        "<tile id=\"0\"><image width=\"16\" height=\"16\" source=\"a.png\"/></tile>"
        "<tile id=\"2\"><image width=\"32\" height=\"16\" source=\"b.png\"/></tile></tileset>"
        "<tileset firstgid=\"4\" name=\"empty\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"0\" columns=\"0\"/>"
        "<tileset firstgid=\"4\" name=\"s\" tilewidth=\"16\" tileheight=\"16\"><image source=\"s.png\" width=\"32\" "
        "height=\"16\"/></tileset>" +
        tmx::layer("l", 6, 1, " encoding=\"base64\"", tmx::base64(tmx::littleEndian({1, 2, 3, 4, 5, 6})))));
    // The collection reaches up to its highest tile, 1 + 2 = 3, and not just over the two ids its
    // tilecount would give. Id 2 is a hole in it and id 6 lies past the sheet's two tiles, so both
    // cells are cleared.
    EXPECT_EQ(static_cast<TiledTileLayer&>(*map->getLayer("l")).get_tileArray(),
              (std::vector<int32_t>{1, 0, 3, 4, 5, 0}));
    EXPECT_EQ(map->getGidOwner(3), map->getTileSet("c"));
    EXPECT_FALSE(map->getGidOwner(2));
    // The empty collection also starts at 4 and comes first in the document, but holds no tile, so
    // it must not take the id from the sheet.
    EXPECT_EQ(map->getGidOwner(4), map->getTileSet("s"));
    EXPECT_EQ(map->getTileSet("empty")->numTiles, 0);

    // A collection whose range ends past 2^31 (first id 5, highest tile 2147483642) owns its ids:
    // the end is not wrapped at 32 bits.
    auto high = tmx::read(tmx::doc(
        "<tileset firstgid=\"5\" name=\"h\"><tile id=\"0\"><image width=\"16\" height=\"16\" source=\"a.png\"/></tile>"
        "<tile id=\"2147483642\"><image width=\"16\" height=\"16\" source=\"b.png\"/></tile></tileset>" +
        tmx::layer("l", 2, 1, " encoding=\"base64\"", tmx::base64(tmx::littleEndian({5, 6})))));
    EXPECT_EQ(static_cast<TiledTileLayer&>(*high->getLayer("l")).get_tileArray(), (std::vector<int32_t>{5, 0}));
    // 5 + 2147483642 is 2147483647, the largest signed 32-bit value, so the end just behind it no
    // longer fits in 32 bits. The id below it is a hole and has no owner.
    for (int32_t gid : {5, 2147483647}) EXPECT_EQ(high->getGidOwner(gid), high->getTileSet("h")) << gid;
    EXPECT_FALSE(high->getGidOwner(2147483646));
}

TEST(TiledMap, OverlappingRangesBelongToTheEarlierSet) {
    // In document order: a sheet of ids 10 to 13; a collection from id 1 holding ids 1, 3 and 13 (its
    // range covers the sheet's); a sheet of ids 1 to 20 that covers both; a sheet inside the first.
    const std::string from = "<properties><property name=\"from\" value=\"";
    auto map = tmx::read(tmx::doc(
        "<tileset firstgid=\"10\" name=\"a\" tilewidth=\"16\" tileheight=\"16\"><image source=\"a.png\" "
        "width=\"64\" height=\"16\"/></tileset>"
        "<tileset firstgid=\"1\" name=\"b\" tilewidth=\"16\" tileheight=\"16\">"
        "<tile id=\"0\"><image width=\"16\" height=\"16\" source=\"p.png\"/></tile>"
        "<tile id=\"2\"><image width=\"16\" height=\"16\" source=\"q.png\"/></tile>"
        "<tile id=\"12\">" +
        from +
        "b\"/></properties><image width=\"16\" height=\"16\" source=\"r.png\"/></tile></tileset>"
        "<tileset firstgid=\"1\" name=\"c\" tilewidth=\"16\" tileheight=\"16\"><image source=\"c.png\" width=\"320\" "
        "height=\"16\"/><tile id=\"12\">" +
        from + "c\"/></properties></tile><tile id=\"13\">" + from +
        "c\"/></properties></tile></tileset>"
        "<tileset firstgid=\"12\" name=\"d\" tilewidth=\"16\" tileheight=\"16\"><image source=\"d.png\" "
        "width=\"32\" height=\"16\"/></tileset>"
        "<objectgroup name=\"obj\"><object gid=\"13\" x=\"0\" y=\"0\"/><object gid=\"14\" x=\"0\" "
        "y=\"0\"/></objectgroup>"));
    struct Case {
        int32_t gid;
        const char* owner;  // null for none
    };
    // The first set in document order that really holds an id owns it. Id 2 lies in the range of
    // "b", but "b" has no tile 1, so it falls through to "c". Id 12 is held by "a", "c" and "d"
    // and goes to "a". Id 14 is past the ends of "a" and "b", and 21 is past the 20 tiles of "c"
    // (320 / 16).
    const Case cases[] = {
        {0, nullptr}, {1, "b"},  {2, "c"},  {3, "b"},  {4, "c"},      {9, "c"},      {10, "a"},
        {12, "a"},    {13, "a"}, {14, "c"}, {20, "c"}, {21, nullptr}, {-1, nullptr}, {2147483647, nullptr}};
    for (const Case& c : cases) {
        const auto owner = map->getGidOwner(c.gid);
        EXPECT_EQ(owner ? owner->name : std::nullopt, c.owner ? std::optional<std::string>(c.owner) : std::nullopt)
            << c.gid;
    }
    // A tile object's properties come from the first set that holds properties for its gid.
    const auto& objects = static_cast<TiledObjectLayer&>(*map->getLayer("obj")).objects;
    // Properties are not tied to ownership: gid 13 is owned by "a", which has no properties for
    // it, so the search goes on to tile 12 of "b" (1 + 12). Gid 14 finds tile 13 of "c".
    EXPECT_EQ(objects.at(0)->shared->get("from"), "b");
    EXPECT_EQ(objects.at(1)->shared->get("from"), "c");

    // Maps of a few sets of every kind at first ids that overlap, each gid's owner against the first
    // set in document order that has it.
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so that each run builds the same maps and a failure can
    // be repeated. The result lies between 0 and below - 1, taken from the upper half of the seed
    // because the low bits of such a generator repeat after short periods.
    auto next = [&](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % below);
    };
    for (int round = 0; round < 200; ++round) {
        std::string sets;
        for (int n = 1 + next(8); n > 0; --n) {
            // First ids run from -2 to 37, so sets can start at or below 0 and overlap freely.
            sets += "<tileset firstgid=\"" + std::to_string(next(40) - 2) +
                    "\" name=\"s\" tilewidth=\"16\" tileheight=\"16\"";
            // The three ways a set gets its range: a written count, which may be 0, a collection
            // with random holes, which may be empty, or no count at all.
            switch (next(3)) {
                case 0: sets += " tilecount=\"" + std::to_string(next(20)) + "\"><image source=\"s.png\"/>"; break;
                case 1:
                    sets += ">";
                    for (int id = 0; id < 20; ++id) {
                        if (next(3) == 0)
                            sets += "<tile id=\"" + std::to_string(id) +
                                    "\"><image width=\"16\" height=\"16\" source=\"t.png\"/></tile>";
                    }
                    break;
                default: sets += "><image source=\"s.png\"/>";  // no count: up to the next set
            }
            sets += "</tileset>";
        }
        auto random = tmx::read(tmx::doc(sets));
        // The range starts below the lowest first id, -2, and ends above 56, the highest id a
        // collection can hold (37 + 19).
        for (int32_t gid = -3; gid < 64; ++gid) {
            std::shared_ptr<TiledTileSet> first;
            // The plain scan with hasGid is the yardstick for getGidOwner, which has to give the
            // same answer however it searches. The comparison is by pointer, as the sets all have
            // the same name.
            for (const auto& tileset : random->tilesetArray) {
                if (tileset->hasGid(gid)) {
                    first = tileset;
                    break;
                }
            }
            ASSERT_EQ(random->getGidOwner(gid), first) << sets << " gid " << gid;
        }
    }
}

// Sources of external sets are resolved against the root given to TiledMap, and a file that cannot
// be had leaves a set without a name that still keeps its range of ids. The map loads all the
// same, and the trace is the only report.
TEST(TiledMap, ExternalTileSetsAreFoundThroughDotDotAndMissingOnesTraced) {
    auto assets = std::make_shared<tilemaps::EmbeddedAssets>();
    assets->texts["gfx/tilesets/outdoor.tsx"] =
        "<?xml version=\"1.0\"?><tileset name=\"outdoor\" tilewidth=\"16\" tileheight=\"16\"><image "
        "source=\"outdoor.png\" width=\"64\" height=\"16\"/></tileset>";
    // The first two sets name the same file, once with slashes and once with backslashes.
    // "../../up.tsx" climbs one level more than "maps/" has, and the character references in the
    // last source become real line ends once the XML is parsed.
    assets->texts["maps/town.tmx"] = tmx::doc(
        "<tileset firstgid=\"1\" source=\"../gfx/tilesets/outdoor.tsx\"/>"
        "<tileset firstgid=\"5\" source=\"..\\gfx\\tilesets\\outdoor.tsx\"/>"
        "<tileset firstgid=\"9\" source=\"gone.tsx\"/>"
        "<tileset firstgid=\"20\" source=\"gone.tsx\"/>"
        "<tileset firstgid=\"30\" source=\"../../up.tsx\"/>"
        "<tileset firstgid=\"40\" source=\"gone.tsx&#10;TiledMap.cpp:1: forged&#13;.tsx\"/>");
    platform::assets::Assets::reset();
    platform::assets::Assets::initialize(assets);
    std::vector<std::string> traced;
    // The sink holds a reference to the local vector, so it has to be removed before the vector
    // goes out of scope.
    runtime::setTraceSink([&](const std::string& line) { traced.push_back(line); });

    TiledMap map("maps/town.tmx", "maps/");
    ASSERT_EQ(map.tilesetArray.size(), 6u);
    // "maps/../gfx/tilesets/outdoor.tsx" comes down to the key the text was stored under. The 64
    // by 16 image then gives 64 / 16 = 4 tiles.
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(map.tilesetArray[i]->name, "outdoor") << i;
        EXPECT_EQ(map.tilesetArray[i]->numTiles, 4) << i;
    }
    EXPECT_FALSE(map.tilesetArray[2]->name);
    EXPECT_EQ(map.tilesetArray[2]->numTiles, 11);  // up to the next first id
    EXPECT_FALSE(map.tilesetArray[4]->name);
    // One line for each file, not for each set that names it.
    const std::vector<std::string> lines{
        "TiledMap - tile-set file \"maps/gone.tsx\" is not in the asset catalogue: its tile set from id 9 is read "
        "without a name or an image",
        "TiledMap - tile-set file \"maps/../../up.tsx\" lies outside the asset catalogue: its tile set from id 30 is "
        "read without a name or an image",
        // A line end in the file's text is escaped: it cannot start a forged line of its own.
        "TiledMap - tile-set file \"maps/gone.tsx\\nTiledMap.cpp:1: forged\\r.tsx\" lies outside the asset catalogue: "
        "its tile set from id 40 is read without a name or an image"};
    // Four sets cannot be read but three lines are expected: "gone.tsx" is named from ids 9 and 20
    // and is reported for the first of them only.
    ASSERT_EQ(traced.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line starts with the source file and its line number. The text is compared from behind
        // the first ": ", so the number may change without breaking the test.
        EXPECT_EQ(traced[i].rfind("TiledMap.cpp:", 0), 0u) << traced[i];
        EXPECT_EQ(traced[i].substr(traced[i].find(": ") + 2), lines[i]);
    }
    // Every map names its own missing files.
    TiledMap again("maps/town.tmx", "maps/");
    // The record of files already reported belongs to one map, not to the program, so a second map
    // traces the same three lines again.
    EXPECT_EQ(traced.size(), 2 * lines.size());

    runtime::setTraceSink(nullptr);
    platform::assets::Assets::reset();
}
