// Tile sets (ids owned, sheet geometry, per-tile properties, external files) and gid flag decoding.
#include <gtest/gtest.h>

#include "TmxText.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "tovrina/addons/editors/tiled/TiledTile.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"

using namespace tovrina::addons::editors::tiled;

namespace {

std::shared_ptr<TiledTileSet> tileset(const std::string& element) {
    XmlElement document = TiledXml::parse(element);
    return std::make_shared<TiledTileSet>(document.child(document.node.child("tileset")));
}

}  // namespace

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
    for (Rect r : {Rect{0, 0, 0}, Rect{37, 592, 0}, Rect{40, 32, 16}}) {
        auto rect = t->getRect(r.id);
        EXPECT_EQ(rect.x, r.x) << r.id;
        EXPECT_EQ(rect.y, r.y) << r.id;
        EXPECT_EQ(rect.width, 0);
        EXPECT_EQ(rect.height, 0);
    }
    EXPECT_EQ(t->fromGid(t->firstGID), 1);
    EXPECT_EQ(t->toGid(1), 2);
}

TEST(TiledTileSet, GeometryAndDefaults) {
    auto sheet = tileset(
        "<tileset name=\"s\" tilewidth=\"16\" tileheight=\"16\" spacing=\"3\" margin=\"5\">"
        "<image source=\"s.png\" width=\"100\" height=\"50\"/></tileset>");
    EXPECT_EQ(sheet->firstGID, 1);
    EXPECT_EQ(sheet->numRows, 6);
    EXPECT_EQ(sheet->numCols, 3);
    EXPECT_EQ(sheet->numTiles, 18);
    EXPECT_EQ(sheet->spacing, 3);
    EXPECT_EQ(sheet->margin, 5);

    auto noDigits = tileset("<tileset firstgid=\"x\" name=\"s\" tileheight=\"16\"><image source=\"s.png\"/></tileset>");
    EXPECT_EQ(noDigits->firstGID, 0);
    EXPECT_EQ(noDigits->numTiles, 16777215);
    EXPECT_TRUE(noDigits->hasGid(16777214));
    // No tiles across: every tile lies at the origin rather than dividing by zero.
    auto empty = tileset(
        "<tileset name=\"s\" tilewidth=\"16\" tileheight=\"16\"><image source=\"s.png\" width=\"8\"/></tileset>");
    EXPECT_EQ(empty->numRows, 0);
    EXPECT_EQ(empty->getRect(5).x, 0);
}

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
    for (int id : {-2, -1, 0, 1, 2, 4, 5, 6, 8}) EXPECT_FALSE(t->getProperties(id)) << id;
    EXPECT_TRUE(t->getProperties(2147483647));
    EXPECT_EQ(t->tileProps->size(), 3u);
    EXPECT_FALSE(t->getImageSource(3));
}

TEST(TiledTileSet, ImageCollection) {
    auto t = tileset(
        "<tileset name=\"c\" tilewidth=\"16\" tileheight=\"16\">"
        "<tile id=\"0\" width=\"32\" height=\"16\"><image width=\"8\" height=\"9\" source=\"a.png\"/></tile>"
        "<tile id=\"4\"><image width=\"1\" height=\"1\" source=\"x.png\"/><image width=\"5\" height=\"6\" "
        "source=\"b.png\"/></tile>"
        "</tileset>");
    EXPECT_EQ(t->imageSource, "");
    EXPECT_EQ(t->numRows, 2);  // the first tile element's own width and height
    EXPECT_EQ(t->numCols, 1);
    EXPECT_EQ(t->getImageSource(0)->source, "a.png");
    EXPECT_EQ(t->getImageSourceByGid(5)->width, 5);
    EXPECT_EQ(t->getImageSource(4)->source, "b.png");
    EXPECT_FALSE(t->getImageSource(1));
    EXPECT_FALSE(t->getImageSource(-1));

    for (const char* faulty : {"<tileset name=\"c\"/>",
                               "<tileset name=\"c\"><tile id=\"0\"><image width=\"1\" source=\"a\"/></tile></tileset>",
                               "<tileset><image source=\"s.png\"/></tileset>"}) {
        EXPECT_THROW(tileset(faulty), runtime::Error) << faulty;
    }
    try {
        tileset("<tileset name=\"c\"/>");
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "tileset is missing element tile");
    }
}

TEST(TiledTileSet, ExternalFilesAndOtherSources) {
    // No catalogue entry: the set keeps its first id, has no name and claims every id from there on.
    auto missing = tileset("<tileset firstgid=\"5\" source=\"sets/t.tsx\"/>");
    EXPECT_EQ(missing->firstGID, 5);
    EXPECT_FALSE(missing->name);
    EXPECT_FALSE(missing->imageSource);
    EXPECT_EQ(missing->numTiles, 16777215);
    EXPECT_TRUE(missing->hasGid(1000000));

    // A path that leaves the asset ids is a file the catalogue lacks: never looked up, never opened,
    // even by a catalogue that would serve any id.
    struct Everything : platform::assets::AssetLibrary {
        std::vector<std::string> asked;
        bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
            asked.push_back(id);
            return true;
        }
        bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
        std::optional<std::string> getText(const std::string& id) override {
            asked.push_back(id);
            return "<tileset name=\"opened\" tilewidth=\"8\" tileheight=\"8\"><image source=\"x.png\" width=\"8\" "
                   "height=\"8\"/></tileset>";
        }
    };
    auto everything = std::make_shared<Everything>();
    platform::assets::Assets::reset();
    platform::assets::Assets::initialize(everything);
    for (std::string source : {"../../etc/passwd", "/etc/passwd", "a/../../b.tsx", "C:\\x.tsx", "\\\\host\\x.tsx"}) {
        auto outside = tileset("<tileset firstgid=\"3\" name=\"t\" source=\"" + source + "\"/>");
        EXPECT_EQ(outside->firstGID, 3) << source;
        EXPECT_FALSE(outside->name) << source;
        EXPECT_EQ(outside->numTiles, 16777215) << source;
    }
    EXPECT_TRUE(everything->asked.empty());
    EXPECT_EQ(tileset("<tileset source=\"maps/../t.tsx\"/>")->name, "opened");
    platform::assets::Assets::reset();
    EXPECT_FALSE(TiledTileSet::leavesAssetFolder("assets/maps/../sets/t.tsx"));
    EXPECT_FALSE(TiledTileSet::leavesAssetFolder("./t.tsx"));

    // The text of a tile-set document in a byte buffer.
    std::string text =
        "<?xml version=\"1.0\"?><tileset name=\"b\" tilewidth=\"8\" tileheight=\"8\"><image source=\"b.png\" "
        "width=\"32\" height=\"8\"/></tileset>";
    platform::assets::ByteArray bytes(std::vector<uint8_t>(text.begin(), text.end()));
    TiledTileSet fromBytes(bytes);
    EXPECT_EQ(fromBytes.name, "b");
    EXPECT_EQ(fromBytes.numTiles, 4);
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
        EXPECT_EQ(static_cast<uint32_t>(tile.tileID), 5u | c.flags);
        EXPECT_EQ(tile.tilesetID, 5);
        EXPECT_EQ(tile.resolveTilesetID(), 5);
        EXPECT_EQ(tile.isFlipHorizontally, c.flipH) << std::hex << c.flags;
        EXPECT_EQ(tile.isFlipVertically, c.flipV) << std::hex << c.flags;
        EXPECT_EQ(tile.rotate, c.rotate) << std::hex << c.flags;
    }
}
