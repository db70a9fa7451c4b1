// The level loader on the game's maps and on small maps made for the routing rules.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "support/ShellGame.h"
#include "runtime/Trace.h"
#include "tessik/SkarnTilemapExt.h"
#include "tessik/TesTiled.h"
#include "tovrina/TovCamera.h"
#include "tovrina/addons/editors/tiled/TiledObject.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tile/TovTilemap.h"

using tessik::TesTiled;
using tovrina::TovG;

namespace {

// Map texts of its own under "test:", and the game's tile sheet as "test:maps/tiles.png".
class MapLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    // The asset type is ignored: an id exists if it has a text here or is the tile sheet.
    bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
        return texts.count(id) || id == "maps/tiles.png";
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto it = texts.find(id);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Passes the request on to the game's own sheet, so the small maps get real tile graphics
    // without a second image.
    platform::assets::BitmapDataPtr getBitmapData(const std::string& id) override {
        return id == "maps/tiles.png" ? platform::assets::Assets::getBitmapData("assets/maps/tiles.png") : nullptr;
    }
};

// A layer of two cells, the first holding tile 1 and the second empty. Attributes go into the
// opening tag as they are, so they must begin with a space.
std::string layer(const std::string& name, const std::string& properties, const std::string& attributes = "") {
    return "<layer name=\"" + name + "\" width=\"2\" height=\"1\"" + attributes + "><properties>" + properties +
           "</properties><data encoding=\"csv\">1,0</data></layer>";
}
// Names the tile set a layer draws from. The default "t" is the one tile set mapOf declares, and
// any other value makes the lookup fail.
std::string set(const std::string& value = "t") { return "<property name=\"set\" value=\"" + value + "\"/>"; }

// Wraps the layers or object groups in a map of 2 by 1 tiles. The sheet's 38 tiles of 16 pixels
// give its width of 608. Its image path deliberately points to a folder the library does not have,
// which shows that only the file name counts.
std::string mapOf(const std::string& children) {
    return "<?xml version=\"1.0\"?><map version=\"1.0\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"38\">"
           "<image source=\"art/sheets/tiles.png\" width=\"608\" height=\"16\"/></tileset>" +
           children + "</map>";
}

struct TesTiledTest : testsupport::ShellGame {
    std::shared_ptr<MapLibrary> library = std::make_shared<MapLibrary>();
    void SetUp() override {
        ShellGame::SetUp();
        // The name given here is the part before the colon in "test:maps/m.tmx"; the library
        // itself is asked for "maps/m.tmx". Each test has its own fixture, so it starts with a
        // library without texts.
        platform::assets::Assets::registerLibrary("test", library);
    }
    // Every call replaces the text under the same id, so a map must be loaded before the next one
    // is put.
    std::string put(const std::string& children) {
        library->texts["maps/m.tmx"] = mapOf(children);
        return "test:maps/m.tmx";
    }
    // Loading happens in the constructor, so building the map is enough to raise the error. An
    // empty result means that no runtime::Error was thrown.
    static std::string errorOf(const std::string& level) {
        try {
            TesTiled map(level, nullptr);
        } catch (const runtime::Error& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(TesTiledTest, TheFirstMapFillsItsGroupsAndBoundsTheCameraAndTheWorld) {
    std::vector<std::string> objects;
    TesTiled map("assets/maps/0.tmx", [&](auto& object) { objects.push_back(object.name); });
    EXPECT_EQ(map.c_PATH_LEVEL_TILESHEETS, "assets/maps/");
    EXPECT_EQ(map.backgroundTiles->length, 2);
    EXPECT_EQ(map.collidableTileLayers->length, 1);
    EXPECT_EQ(map.foregroundTiles->length, 0);
    EXPECT_EQ(map.objectsLayer->length, 0);
    // "cl" is drawn at opacity 0.66: invisible, and still a collision layer.
    auto cl = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(map.collidableTileLayers->members->at(0));
    ASSERT_TRUE(cl);
    EXPECT_FALSE(cl->visible);
    EXPECT_FALSE(cl->useScaleHack);
    EXPECT_EQ(cl->widthInTiles, 64);
    // The limits are the map's full size in pixels, 64 tiles * 16 = 1024, with no screen size
    // taken off.
    EXPECT_EQ(*TovG::camera->maxScrollX, 1024);
    EXPECT_EQ(*TovG::camera->maxScrollY, 1024);
    EXPECT_EQ(*TovG::camera->minScrollX, 0);
    EXPECT_EQ(TovG::worldBounds->width, 1024);
    EXPECT_EQ(TovG::worldBounds->height, 1024);
    EXPECT_TRUE(objects.empty());  // handed over only when asked
    map.loadObjects();
    // Objects arrive one call each, and repeated names are kept: the three entrances are three
    // objects.
    EXPECT_EQ(objects, (std::vector<std::string>{"door", "entrance", "entrance", "statue", "entrance", "chest"}));

    TesTiled second("assets/maps/1.tmx", nullptr);
    // Loading another map replaces the world's bounds, here with a width of 96 tiles * 16 = 1536.
    EXPECT_EQ(TovG::worldBounds->width, 1536);
    second.loadObjects();  // no loader: nothing happens
}

TEST_F(TesTiledTest, LayersAreRoutedByName) {
    TesTiled map(put(layer("cloud", set()) + layer("fg-cl", set()) + layer("sky", set()) +
                     layer("hidden", set(), " visible=\"0\"")),
                 nullptr);
    EXPECT_EQ(map.c_PATH_LEVEL_TILESHEETS, "test:maps/");
    EXPECT_EQ(map.collidableTileLayers->length, 1);  // "cloud" holds "cl"
    EXPECT_EQ(map.foregroundTiles->length, 1);       // "fg" wins over "cl"
    ASSERT_EQ(map.backgroundTiles->length, 2);
    // Layers join a group in map order, so "sky" is member 0 and "hidden" member 1. A layer marked
    // invisible is still loaded and only has its visible flag cleared.
    auto sky = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(map.backgroundTiles->members->at(0));
    auto hidden = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(map.backgroundTiles->members->at(1));
    EXPECT_TRUE(sky->visible);
    EXPECT_FALSE(hidden->visible);
    // The sheet comes from the map's own folder, whatever folder the map names for it.
    ASSERT_TRUE(sky->frames);
}

TEST_F(TesTiledTest, CallerGroupsAndCopiedLayers) {
    auto top = std::make_shared<TesTiled::Group>();
    auto copies = std::make_shared<TesTiled::Group>();
    // The keys serve two purposes: "top" is found within the layer name "top-1", while "shade" is
    // named by the copy property of "walls".
    TesTiled::LayerGroups groups{{"top", top}, {"shade", copies}};
    TesTiled map(put(layer("top-1", set()) + layer("walls", set() + "<property name=\"copy\" value=\"shade\"/>") +
                     layer("ground", set() + "<property name=\"copy\" value=\"other\"/>")),
                 nullptr, groups);
    EXPECT_EQ(top->length, 1);                  // top-1, not also in the background
    EXPECT_EQ(copies->length, 1);               // the copy of walls
    EXPECT_EQ(map.backgroundTiles->length, 3);  // walls itself, and ground twice (its copy has no group)
    EXPECT_EQ(map.collidableTileLayers->length, 0);
}

TEST_F(TesTiledTest, OnlyObjectLayersNamedObjReachTheLoader) {
    std::vector<std::string> names;
    TesTiled map(
        put("<objectgroup name=\"objects\"><object name=\"a\" x=\"0\" y=\"0\"/><object name=\"b\" x=\"0\" y=\"0\"/>"
            "</objectgroup><objectgroup name=\"things\"><object name=\"c\" x=\"0\" y=\"0\"/></objectgroup>"),
        [&](auto& object) { names.push_back(object.name); });
    // "objects" contains "obj" and "things" does not, so c is left out although it is a valid
    // object.
    map.loadObjects();
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TesTiledTest, ALayerWithoutItsTileSetAbandonsTheLevel) {
    EXPECT_EQ(errorOf(put(layer("bg-0", ""))),
              "'set' property not defined for the 'bg-0' layer. Please add the property to the layer.");
    // The tile set's name has to match in full: "tt" does not find "t".
    EXPECT_EQ(errorOf(put(layer("bg-0", set("tt")))),
              "Tileset 'tt not found. Did you misspell the 'set' property in bg-0' layer?");
}

// With slopes the layers become slope maps; the collision layer gets the four slope tiles (a missing
// one counts as 0) and its cell 23 is traced.
TEST_F(TesTiledTest, SlopesMakeSlopeMaps) {
    std::vector<std::string> traced;
    // The sink writes into a local vector, so it is taken out again below, before that vector goes
    // away.
    runtime::setTraceSink([&](const std::string& line) { traced.push_back(line); });
    TesTiled map(put(layer("cl", set()) + layer("bg", set())), nullptr, std::nullopt, true, true,
                 std::vector<int>{5, 6, 7});
    runtime::setTraceSink(nullptr);
    auto cl = std::dynamic_pointer_cast<tessik::SkarnTilemapExt>(map.collidableTileLayers->members->at(0));
    auto bg = std::dynamic_pointer_cast<tessik::SkarnTilemapExt>(map.backgroundTiles->members->at(0));
    ASSERT_TRUE(cl);
    ASSERT_TRUE(bg);
    // The list is handed out in order: 5 goes to the northwest slope, and the fourth value, which
    // is absent, leaves 0 for the southeast. The background layer is a slope map too but gets no
    // slope tiles.
    EXPECT_EQ(cl->_slopeNorthwest, std::vector<int32_t>{5});
    EXPECT_EQ(cl->_slopeSoutheast, std::vector<int32_t>{0});
    EXPECT_TRUE(bg->_slopeNorthwest.empty());
    // The single entry comes from the collision layer alone. This map has just two cells, so cell
    // 23 lies outside it and reads 0.
    EXPECT_EQ(traced, std::vector<std::string>{"TesTiled:137: 0"});
}
