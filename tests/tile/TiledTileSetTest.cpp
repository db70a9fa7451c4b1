// Tile sets (ids owned, sheet geometry, per-tile properties, external files) and gid flag decoding.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TmxText.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "tovrina/addons/editors/tiled/TiledTile.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"

using namespace tovrina::addons::editors::tiled;

namespace {

// Goes through the same document, child and constructor path for each set, with no map around it.
// What the parser or the constructor throws passes straight to the caller, which the tests for
// faulty sets rely on.
std::shared_ptr<TiledTileSet> tileset(const std::string& element) {
    XmlElement document = TiledXml::parse(element);
    return std::make_shared<TiledTileSet>(document.child(document.node.child("tileset")));
}

}  // namespace

// The names run against habit: numRows counts the tiles across and numCols the tiles down, so this
// strip of 38 tiles has 38 rows and 1 column. Ids within a set start at 0, while global ids start
// at firstGID.
TEST(TiledTileSet, TheGameSheetOwnsIds1To38) {
    auto t = tileset(tmx::kTilesetT);
    EXPECT_EQ(t->name, "t");
    EXPECT_EQ(t->imageSource, "tiles.png");
    EXPECT_EQ(t->numRows, 38);
    EXPECT_EQ(t->numCols, 1);
    EXPECT_EQ(t->numTiles, 38);
    EXPECT_FALSE(t->hasGid(0));
    EXPECT_TRUE(t->hasGid(1));
    EXPECT_TRUE(t->hasGid(38));
    EXPECT_FALSE(t->hasGid(39));
    struct Rect {
        int id;
        double x, y;
    };
    // getRect takes an id within the set and gives only a corner; its width and height stay 0.
    // Tile 37 sits at 37 * 16 = 592. Id 40 lies past the last tile and is not refused: 40 % 38 = 2
    // across and 40 / 38 = 1 down give (32, 16).
    for (Rect r : {Rect{0, 0, 0}, Rect{37, 592, 0}, Rect{40, 32, 16}}) {
        auto rect = t->getRect(r.id);
        EXPECT_EQ(rect.x, r.x) << r.id;
        EXPECT_EQ(rect.y, r.y) << r.id;
        EXPECT_EQ(rect.width, 0);
        EXPECT_EQ(rect.height, 0);
    }
    // fromGid counts from 1, so the first global id gives 1. toGid takes an id that counts from 0,
    // so 1 is the second tile and gives 2.
    EXPECT_EQ(t->fromGid(t->firstGID), 1);
    EXPECT_EQ(t->toGid(1), 2);
}

// The counts fit (size - margin + spacing) / (tile + spacing), rounded down, with the margin taken
// off one side only. For the sheet of 100 x 50 with margin 5 and spacing 3 that is 98 / 19 = 5
// across and 48 / 19 = 2 down. Its last tile, id 9, starts at 5 + 4 * 19 = 81 and 5 + 19 = 24.
TEST(TiledTileSet, SheetsAreCutWithTheirMarginAndSpacing) {
    // Tiles laid out in each way: the tiles across and down, the ids owned, and the corners of the
    // first tile, of the tile at column 1, row 1, and of the last tile. A sheet that holds no whole
    // tile owns none, and a count past the ids saturates instead of wrapping.
    struct Corner {
        double x, y;
    };
    struct Case {
        const char* what;
        int tile;
        const char* layout;
        int width, height;
        int rows, cols, tiles;
        // The fields keep the numbers from the file even where the geometry replaces them: margin
        // -3 is still -3 here, though the first tile starts at 0.
        int margin, spacing;  // as read
        // For 65536 x 65536 tiles the count stops at 2147483647, so the last id is 2147483646.
        // Split by 65536 across, that is column 65534 and row 32767.
        Corner first, inner, last;
    };
    // clang-format off
    const Case cases[] = {
        {"packed", 16, "", 64, 32, 4, 2, 8, 0, 0, {0, 0}, {16, 16}, {48, 16}},
        {"margin on all four sides", 16, " margin=\"1\" spacing=\"1\"", 69, 35, 4, 2, 8, 1, 1, {1, 1}, {18, 18}, {52, 18}},
        {"no right or bottom margin", 16, " margin=\"1\" spacing=\"1\"", 68, 34, 4, 2, 8, 1, 1, {1, 1}, {18, 18}, {52, 18}},
        {"spacing alone", 16, " spacing=\"2\"", 70, 34, 4, 2, 8, 0, 2, {0, 0}, {18, 18}, {54, 18}},
        {"a part tile left over", 16, " margin=\"5\" spacing=\"3\"", 100, 50, 5, 2, 10, 5, 3, {5, 5}, {24, 24}, {81, 24}},
        {"negative margin and spacing count as 0", 16, " margin=\"-3\" spacing=\"-2\"", 64, 32, 4, 2, 8, -3, -2,
         {0, 0}, {16, 16}, {48, 16}},
        {"a margin wider than the sheet", 16, " margin=\"30\"", 10, 10, 0, 0, 0, 30, 0, {30, 30}, {30, 30}, {30, 30}},
        {"a negative image size", 16, "", -160, -160, 0, 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}},
        {"more one-pixel tiles than ids", 1, "", 65536, 65536, 65536, 65536, INT32_MAX, 0, 0, {0, 0}, {1, 1},
         {65534, 32767}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tile = std::to_string(c.tile);
        auto sheet = tileset("<tileset name=\"s\" tilewidth=\"" + tile + "\" tileheight=\"" + tile + "\"" + c.layout +
                             "><image source=\"s.png\" width=\"" + std::to_string(c.width) + "\" height=\"" +
                             std::to_string(c.height) + "\"/></tileset>");
        EXPECT_EQ(sheet->numRows, c.rows);
        EXPECT_EQ(sheet->numCols, c.cols);
        EXPECT_EQ(sheet->numTiles, c.tiles);
        EXPECT_EQ(sheet->margin, c.margin);
        EXPECT_EQ(sheet->spacing, c.spacing);
        // Since rows is the count across, id rows + 1 is one tile right and one down from the
        // first. Sheets without tiles are asked for ids 1 and -1 here, and both must give the
        // first corner.
        for (auto [id, corner] :
             {std::pair{0, c.first}, std::pair{c.rows + 1, c.inner}, std::pair{c.tiles - 1, c.last}}) {
            EXPECT_EQ(sheet->getRect(id).x, corner.x) << id;
            EXPECT_EQ(sheet->getRect(id).y, corner.y) << id;
        }
    }
}

// A first id without digits reads as 0 and raises no error. With no count to be found the set
// takes 16777215 ids, so from 0 the last one owned is 16777214.
TEST(TiledTileSet, CountsWithoutASheetSize) {
    auto noDigits = tileset("<tileset firstgid=\"x\" name=\"s\" tileheight=\"16\"><image source=\"s.png\"/></tileset>");
    EXPECT_EQ(noDigits->firstGID, 0);
    EXPECT_EQ(noDigits->numTiles, 16777215);
    EXPECT_TRUE(noDigits->hasGid(16777214));
    EXPECT_TRUE(noDigits->ownsUpToNextSet());

    // An image without a size: the tile count says how many; without one the map narrows the set. The
    // image's size wins over the tile count, and one side alone is no size. A sheet with no tiles
    // across puts every tile at the first corner rather than dividing by zero.
    struct Case {
        const char* attributes;  // of the tile set
        const char* size;        // of its image
        int tiles;
        // True only where neither an image size nor a tile count was given. A count of -3 becomes
        // 0 but is still a count, so that set owns nothing and does not reach up to the next one.
        bool uncounted;
        int across;
        // Tile 5 on a sheet 2 across is in column 5 % 2 = 1, so its x is 16. A width alone is
        // enough for this, even though the number of tiles then comes from the tile count.
        double x5;  // the corner of tile 5
    };
    const Case cases[] = {
        {" tilecount=\"12\"", "", 12, false, 0, 0},
        {" tilecount=\"-3\"", "", 0, false, 0, 0},
        {"", "", 16777215, true, 0, 0},
        {" tilecount=\"99\"", " width=\"32\" height=\"16\"", 2, false, 2, 16},
        {" tilecount=\"7\"", " width=\"32\"", 7, false, 2, 16},
        {"", " width=\"8\"", 16777215, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " |" + c.size);
        auto sheet = tileset("<tileset name=\"s\" tilewidth=\"16\" tileheight=\"16\"" + std::string(c.attributes) +
                             "><image source=\"s.png\"" + c.size + "/></tileset>");
        EXPECT_EQ(sheet->numTiles, c.tiles);
        EXPECT_EQ(sheet->ownsUpToNextSet(), c.uncounted);
        EXPECT_EQ(sheet->numRows, c.across);
        EXPECT_EQ(sheet->getRect(5).x, c.x5);
    }
}

// A tile element gets a property "id" holding its own id, unless the file gives a property of that
// name, as tile 7 does. Without a firstgid the set starts at 1, so global id 8 is tile 7.
TEST(TiledTileSet, PerTileProperties) {
    auto t = tileset(
        "<tileset name=\"s\"><image source=\"s.png\"/>"
        "<tile id=\"3\"/>"
        "<tile id=\"7\"><properties><property name=\"id\" value=\"seven\"/><property name=\"k\" "
        "value=\"v\"/></properties></tile>"
        "<tile><properties><property name=\"lost\" value=\"1\"/></properties></tile>"
        "<tile id=\"-2\"/>"
        "<tile id=\"2147483647\"/></tileset>");
    EXPECT_EQ(t->getProperties(3)->get("id"), "3");
    EXPECT_EQ(t->getProperties(7)->get("id"), "seven");
    EXPECT_EQ(t->getPropertiesByGid(8)->get("k"), "v");
    // The element without an id must not turn up as tile 0, and the one with id -2 is dropped. 8
    // is absent because this lookup takes an id within the set, not a global one.
    for (int id : {-2, -1, 0, 1, 2, 4, 5, 6, 8}) EXPECT_FALSE(t->getProperties(id)) << id;
    EXPECT_TRUE(t->getProperties(2147483647));
    // Only the tiles 3, 7 and 2147483647 have entries. Storage must stay sparse, because one sized
    // by the highest id would need two thousand million places here.
    EXPECT_EQ(t->tileProps->size(), 3u);
    EXPECT_FALSE(t->getImageSource(3));
}

TEST(TiledTileSet, ImageCollectionsOwnTheIdsOfTheirTiles) {
    auto t = tileset(
        "<tileset firstgid=\"10\" name=\"c\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\">"
        "<tile id=\"0\" width=\"32\" height=\"16\"><image width=\"8\" height=\"9\" source=\"a.png\"/></tile>"
        "<tile id=\"4\"><image width=\"1\" height=\"1\" source=\"x.png\"/><image width=\"5\" height=\"6\" "
        "source=\"b.png\"/></tile>"
        "</tileset>");
    // Empty but present: a collection has no sheet of its own. A set whose external file was not
    // read has no imageSource at all.
    EXPECT_EQ(t->imageSource, "");
    // 32 / 16 = 2 across and 16 / 16 = 1 down. The size of the image inside that element, 8 x 9,
    // would have given 0 for both.
    EXPECT_EQ(t->numRows, 2);  // the first tile element's own width and height
    EXPECT_EQ(t->numCols, 1);
    EXPECT_EQ(t->getImageSource(0)->source, "a.png");
    // Global id 14 is tile 14 - 10 = 4. Of the two images in that tile the last one counts, hence
    // width 5 and b.png.
    EXPECT_EQ(t->getImageSourceByGid(14)->width, 5);
    EXPECT_EQ(t->getImageSource(4)->source, "b.png");
    EXPECT_FALSE(t->getImageSource(1));
    EXPECT_FALSE(t->getImageSource(-1));
    // Ids 10 and 14: the highest tile id plus one, and only where the collection holds a tile.
    EXPECT_EQ(t->numTiles, 5);
    // The range alone would also take 11 to 13, so hasGid must look for the tile itself as well.
    // The declared tilecount of 2 plays no part in the range.
    for (int gid = 8; gid <= 16; ++gid) EXPECT_EQ(t->hasGid(gid), gid == 10 || gid == 14) << gid;
    // A range that ends past 2^31 is not wrapped at 32 bits.
    auto high = tileset(
        "<tileset firstgid=\"5\" name=\"h\"><tile id=\"0\"><image width=\"1\" height=\"1\" source=\"a.png\"/></tile>"
        "<tile id=\"2147483642\"><image width=\"1\" height=\"1\" source=\"b.png\"/></tile></tileset>");
    // 5 + 2147483642 is 2147483647, the largest 32-bit signed id, so the end of the range, one
    // further, needs a wider type. Id 6 lies in the range but has no tile.
    for (int32_t gid : {5, 2147483647}) EXPECT_TRUE(high->hasGid(gid)) << gid;
    EXPECT_FALSE(high->hasGid(6));

    // An empty collection (as Tiled writes it) owns no ids.
    for (const char* empty : {"<tileset name=\"c\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"0\" columns=\"0\"/>",
                              "<tileset name=\"c\"><tile/></tileset>"}) {
        auto none = tileset(empty);
        EXPECT_EQ(none->numTiles, 0) << empty;
        EXPECT_FALSE(none->hasGid(1)) << empty;
        // The 0 is a real count here. Were it taken for a missing one, the empty set would claim
        // the ids up to the next set.
        EXPECT_FALSE(none->ownsUpToNextSet()) << empty;
    }

    // The first lacks the height that a tile's own image must have, though a sheet's image may
    // leave its size out. The second lacks the name.
    for (const char* faulty : {"<tileset name=\"c\"><tile id=\"0\"><image width=\"1\" source=\"a\"/></tile></tileset>",
                               "<tileset><image source=\"s.png\"/></tileset>"}) {
        EXPECT_THROW(tileset(faulty), runtime::Error) << faulty;
    }
}

// The source is joined to the root, backslashes count as slashes, and each ".." takes back one
// folder. From "maps/town/" two of them reach the top and give "t.tsx". One more than there are
// folders gives no id, and a library prefix such as "lib:" is not a folder that can be climbed out
// of.
TEST(TiledTileSet, ExternalFileIds) {
    struct Case {
        const char* root;
        const char* source;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"maps/", "../gfx/tilesets/outdoor.tsx", "gfx/tilesets/outdoor.tsx"},
        {"maps/", "..\\gfx\\outdoor.tsx", "gfx/outdoor.tsx"},
        {"", "./sets/./a/../t.tsx", "sets/t.tsx"},
        {"maps/town/", "../../t.tsx", "t.tsx"},
        {"maps", "/t.tsx", std::nullopt},  // an absolute source, whatever the root
        {"lib:maps/", "../sets/t.tsx", "lib:sets/t.tsx"},
        {"lib:maps/", "../../t.tsx", std::nullopt},
        {"maps/", "../../etc/passwd", std::nullopt},
        {"", "a/../../b.tsx", std::nullopt},
        {"", "/etc/passwd", std::nullopt},
        {"", "C:\\x.tsx", std::nullopt},
        {"", "\\\\host\\x.tsx", std::nullopt},
        {"", "other:t.tsx", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TiledTileSet::assetIdOf(c.root, c.source), c.id) << c.root << " " << c.source;
}

TEST(TiledTileSet, ExternalFilesAndOtherSources) {
    // No catalogue entry: the set keeps its first id, has no name and no count of its own.
    auto missing = tileset("<tileset firstgid=\"5\" source=\"sets/t.tsx\"/>");
    EXPECT_EQ(missing->firstGID, 5);
    EXPECT_FALSE(missing->name);
    EXPECT_FALSE(missing->imageSource);
    EXPECT_EQ(missing->numTiles, 16777215);
    EXPECT_TRUE(missing->ownsUpToNextSet());
    ASSERT_TRUE(missing->unreadFile());
    EXPECT_EQ(missing->unreadFile()->path, "sets/t.tsx");
    // A valid id could be formed and only its entry is missing, unlike the paths further down that
    // give no id at all.
    EXPECT_FALSE(missing->unreadFile()->outside);

    // A path that leaves the asset ids is a file the catalogue lacks: never looked up, never opened,
    // even by a catalogue that would serve any id.
    struct Everything : platform::assets::AssetLibrary {
        // Filled by exists and getText but not by isLocal, so an empty list means that neither was
        // called.
        std::vector<std::string> asked;
        bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
            asked.push_back(id);
            return true;
        }
        bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
        std::optional<std::string> getText(const std::string& id) override {
            asked.push_back(id);
            // The leading blanks and line break make the reader look past white space to find the
            // brace that marks JSON.
            if (id.find("json") != std::string::npos) return " \r\n{ \"name\": \"j\" }";
            return "<tileset name=\"opened\" tilewidth=\"8\" tileheight=\"8\"><image source=\"x.png\" width=\"8\" "
                   "height=\"8\"/></tileset>";
        }
    };
    auto everything = std::make_shared<Everything>();
    platform::assets::Assets::reset();
    platform::assets::Assets::initialize(everything);
    for (std::string source : {"../../etc/passwd", "/etc/passwd", "a/../../b.tsx", "C:\\x.tsx", "\\\\host\\x.tsx"}) {
        // The element's own name is not used when its file goes unread; only the first id is kept.
        // The path is reported exactly as written, backslashes included.
        auto outside = tileset("<tileset firstgid=\"3\" name=\"t\" source=\"" + source + "\"/>");
        EXPECT_EQ(outside->firstGID, 3) << source;
        EXPECT_FALSE(outside->name) << source;
        EXPECT_EQ(outside->numTiles, 16777215) << source;
        ASSERT_TRUE(outside->unreadFile()) << source;
        EXPECT_EQ(outside->unreadFile()->path, source);
        EXPECT_TRUE(outside->unreadFile()->outside) << source;
    }
    EXPECT_TRUE(everything->asked.empty());
    auto opened = tileset("<tileset source=\"maps/../t.tsx\"/>");
    EXPECT_EQ(opened->name, "opened");
    EXPECT_FALSE(opened->unreadFile());
    // Without this check the loop below would pass on an empty list. Each request must use the
    // joined id "t.tsx", never the text "maps/../t.tsx".
    ASSERT_FALSE(everything->asked.empty());
    for (const std::string& id : everything->asked) EXPECT_EQ(id, "t.tsx");

    // JSON tile sets, known by their name or by their text, are refused by name.
    struct Json {
        const char* source;
        const char* error;
    };
    // The library serves XML for a.TSJ, so only the ending, in either case, can refuse it. For
    // json/a.tsx the ending is that of an XML set, and only the text tells.
    for (Json j : {Json{"sets/a.TSJ", "TiledTileSet - sets/a.TSJ is a JSON tile set: JSON tile sets are not read"},
                   Json{"sets/a.json", "TiledTileSet - sets/a.json is a JSON tile set: JSON tile sets are not read"},
                   Json{"json/a.tsx", "TiledTileSet - json/a.tsx is a JSON tile set: JSON tile sets are not read"}}) {
        try {
            tileset("<tileset source=\"" + std::string(j.source) + "\"/>");
            ADD_FAILURE() << j.source;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), j.error);
        }
    }
    // The catalogue is reached through static calls, so the test library must be taken out before
    // later tests load anything.
    platform::assets::Assets::reset();

    // The text of a tile-set document in a byte buffer.
    std::string text =
        "<?xml version=\"1.0\"?><tileset name=\"b\" tilewidth=\"8\" tileheight=\"8\"><image source=\"b.png\" "
        "width=\"32\" height=\"8\"/></tileset>";
    platform::assets::ByteArray bytes(std::vector<uint8_t>(text.begin(), text.end()));
    TiledTileSet fromBytes(bytes);
    EXPECT_EQ(fromBytes.name, "b");
    EXPECT_EQ(fromBytes.numTiles, 4);
    // An empty buffer gives the same error as a well-formed document without the element, not a
    // parse error.
    for (std::string none : {"", "<?xml version=\"1.0\"?><!-- no tile set -->"}) {
        try {
            TiledTileSet(platform::assets::ByteArray(std::vector<uint8_t>(none.begin(), none.end())));
            ADD_FAILURE() << none;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "Document is missing element tileset") << none;
        }
    }
    try {
        TiledTileSet(XmlElement{});
        ADD_FAILURE();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Unknown TMX tileset format");
    }
}

// The diagonal flag swaps x and y before the other two flips, and a swap is not a plain rotation.
// The expected values work out as a clockwise rotation followed by the flips: D alone sends (x, y)
// to (y, x), which is 270 degrees, (y, -x), and then a vertical flip. D with H is exactly 90
// degrees, so the flip is used up and both fields are false.
TEST(TiledTile, FlagBitsDecodeToFlipsAndRotations) {
    constexpr uint32_t H = 0x80000000u, V = 0x40000000u, D = 0x20000000u;
    struct Case {
        uint32_t flags;
        bool flipH, flipV;
        int32_t rotate;
    };
    const Case cases[] = {
        {0, false, false, TiledTile::ROTATE_0},      {H, true, false, TiledTile::ROTATE_0},
        {V, false, true, TiledTile::ROTATE_0},       {H | V, true, true, TiledTile::ROTATE_0},
        {D, false, true, TiledTile::ROTATE_270},     {D | V, false, false, TiledTile::ROTATE_270},
        {D | H, false, false, TiledTile::ROTATE_90}, {D | H | V, true, false, TiledTile::ROTATE_270},
    };
    for (const Case& c : cases) {
        TiledTile tile(static_cast<int32_t>(5u | c.flags));
        // tileID keeps the flag bits, so with H set it is negative as a signed number; it is
        // compared as unsigned for that reason. tilesetID is the id with the three bits removed.
        EXPECT_EQ(static_cast<uint32_t>(tile.tileID), 5u | c.flags);
        EXPECT_EQ(tile.tilesetID, 5);
        EXPECT_EQ(tile.resolveTilesetID(), 5);
        EXPECT_EQ(tile.isFlipHorizontally, c.flipH) << std::hex << c.flags;
        EXPECT_EQ(tile.isFlipVertically, c.flipV) << std::hex << c.flags;
        EXPECT_EQ(tile.rotate, c.rotate) << std::hex << c.flags;
    }
}
