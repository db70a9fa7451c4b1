// Object layers and their objects, image layers.
#include <gtest/gtest.h>

#include <cmath>

#include "TmxText.h"
#include "runtime/Error.h"
#include "tovrina/addons/editors/tiled/TiledImageLayer.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"

using namespace tovrina::addons::editors::tiled;

namespace {

// A map with the game's tile set (tile 2 has properties) and one object layer holding `objects`.
struct Objects {
    // The map owns the layer, and the raw pointer below is good only as long as this struct holds
    // the map.
    std::unique_ptr<TiledMap> map;
    TiledObjectLayer* layer = nullptr;

    explicit Objects(const std::string& objects, const std::string& layerAttributes = "",
                     const std::string& layerProperties = "") {
        // The sheet has 608 / 16 = 38 tiles, so its gids run from 1 to 38 and tile 2, the one with
        // properties, is gid 3. The attributes text is pasted straight behind the name and has to
        // begin with a blank.
        map = tmx::read(tmx::doc(
            "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\" "
            "width=\"608\" height=\"16\"/>"
            "<tile id=\"2\"><properties><property name=\"kind\" value=\"spike\"/></properties></tile></tileset>"
            "<objectgroup name=\"obj\"" +
            layerAttributes + "><properties>" + layerProperties + "</properties>" + objects + "</objectgroup>"));
        layer = static_cast<TiledObjectLayer*>(map->layers.at(0).get());
    }
    // Both lookups use at(), so an object the reader dropped shows up as an exception and not as a
    // read past the end.
    const TiledObject& at(size_t i) const { return *layer->objects.at(i); }
};

}  // namespace

// The layer property "defaultType" stands in for a type only where the attribute is absent: the
// door becomes "thing", while the third object, with type="", keeps its empty text.
TEST(TiledObject, RectangleAndTypeDefaults) {
    Objects o(
        "<object name=\"door\" x=\"752\" y=\"1520\" width=\"80\" height=\"16\">"
        "<properties><property name=\"to\" value=\"0-1\"/></properties></object>"
        "<object x=\"12.75\" y=\"-3\" rotation=\"abc\"/>"
        "<object type=\"\" x=\"0\" y=\"0\"/>",
        " visible=\"0\"", "<property name=\"defaultType\" value=\"thing\"/>");
    EXPECT_FALSE(o.layer->visible);
    const TiledObject& door = o.at(0);
    EXPECT_EQ(door.objectType, TiledObject::RECTANGLE);
    EXPECT_EQ(door.name, "door");
    EXPECT_EQ(door.type, "thing");
    EXPECT_EQ(door.x, 752);
    EXPECT_EQ(door.y, 1520);
    EXPECT_EQ(door.width, 80);
    EXPECT_EQ(door.height, 16);
    EXPECT_EQ(door.gid, -1);
    EXPECT_EQ(door.properties->get("to"), "0-1");
    EXPECT_EQ(door.layer, o.layer);
    EXPECT_STREQ(door.xmlData.node.name(), "object");
    // A gid of -1 has every bit set, so both flip queries answer true.
    EXPECT_TRUE(door.get_flippedHorizontally());
    EXPECT_TRUE(door.get_flippedVertically());

    // Missing attributes fall back to an empty name and a width of 0. Positions are whole numbers,
    // so 12.75 is cut to 12, while the rotation is read as a real number and gives NaN for a text
    // without one.
    EXPECT_EQ(o.at(1).name, "");
    EXPECT_EQ(o.at(1).x, 12);
    EXPECT_EQ(o.at(1).y, -3);
    EXPECT_TRUE(std::isnan(o.at(1).angle));
    EXPECT_EQ(o.at(1).width, 0);
    EXPECT_EQ(o.at(2).type, "");
}

// An empty gid counts as none and gives a rectangle with -1. A gid of 0 still makes a tile object,
// though no set owns that id and it has no shared properties.
TEST(TiledObject, TileObjectsAndTheirSharedProperties) {
    Objects o(
        "<object gid=\"\" x=\"0\" y=\"0\"/>"
        "<object gid=\"0\" x=\"0\" y=\"0\"/>"
        "<object gid=\"3\" x=\"0\" y=\"0\"/>"
        "<object gid=\"2147483651\" x=\"0\" y=\"0\"/>"
        "<object gid=\"3\" x=\"0\" y=\"0\"><polygon points=\"0,0 16,0\"/></object>");
    EXPECT_EQ(o.at(0).objectType, TiledObject::RECTANGLE);
    EXPECT_EQ(o.at(0).gid, -1);
    EXPECT_EQ(o.at(1).objectType, TiledObject::TILE);
    EXPECT_EQ(o.at(1).gid, 0);
    EXPECT_FALSE(o.at(1).shared);
    // Gid 3 less the first id 1 is tile 2, the one with "kind".
    ASSERT_TRUE(o.at(2).shared);
    EXPECT_EQ(o.at(2).shared->get("kind"), "spike");
    EXPECT_FALSE(o.at(2).get_flippedHorizontally());
    // The flag stays in the gid, so the flipped tile finds no properties.
    EXPECT_FALSE(o.at(3).shared);
    // 2147483651 is 2^31 + 3: gid 3 with the top bit set, which is the horizontal flip flag.
    EXPECT_TRUE(o.at(3).get_flippedHorizontally());
    EXPECT_FALSE(o.at(3).get_flippedVertically());
    // A shape wins over the gid, which stays with its properties.
    EXPECT_EQ(o.at(4).objectType, TiledObject::POLYGON);
    EXPECT_EQ(o.at(4).gid, 3);
    EXPECT_TRUE(o.at(4).shared);
}

// An object takes one shape only. Where an ellipse and a polygon stand together, the ellipse
// decides and the polygon's points are not read.
TEST(TiledObject, ShapesAndPoints) {
    Objects o(
        "<object x=\"0\" y=\"0\"><ellipse/><polygon points=\"1,1\"/></object>"
        "<object x=\"0\" y=\"0\"><polyline points=\"0,0 16,0 16,16\"/></object>"
        "<object x=\"0\" y=\"0\"><polygon points=\"0,0  5\"/></object>");
    EXPECT_EQ(o.at(0).objectType, TiledObject::ELLIPSE);
    EXPECT_FALSE(o.at(0).points);
    EXPECT_EQ(o.at(1).objectType, TiledObject::POLYLINE);
    ASSERT_EQ(o.at(1).points->size(), 3u);
    EXPECT_EQ((*o.at(1).points)[2]->get_x(), 16);
    EXPECT_EQ((*o.at(1).points)[2]->get_y(), 16);
    // A doubled blank adds a point of two NaNs; a piece without a comma has y NaN.
    const auto& p = *o.at(2).points;
    // The list is split at each single blank, so "0,0  5" gives the pieces "0,0", an empty one and
    // "5".
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(std::isnan(p[1]->get_x()) && std::isnan(p[1]->get_y()));
    EXPECT_EQ(p[2]->get_x(), 5);
    EXPECT_TRUE(std::isnan(p[2]->get_y()));
}

TEST(TiledObject, LayerColoursAndErrors) {
    // The temporary Objects lives until the end of the full expression, so the layer is still
    // there while its colour is read. A pointer kept beyond the statement would dangle.
    EXPECT_EQ(static_cast<uint32_t>(Objects("", " color=\"#ff0000\"").layer->color), 0xFFFF0000u);
    EXPECT_EQ(static_cast<uint32_t>(Objects("", " color=\"#80ff0000\"").layer->color), 0x80FF0000u);
    EXPECT_EQ(Objects("", " color=\"redish\"").layer->color, 0);
    struct Case {
        const char* objects;
        const char* error;
    };
    const Case cases[] = {{"<object y=\"0\"/>", "object is missing attribute x"},
                          {"<object x=\"0\"/>", "object is missing attribute y"},
                          {"<object x=\"0\" y=\"0\"><polyline/></object>", "polyline is missing attribute points"}};
    for (const Case& c : cases) {
        try {
            // The constructor reads the whole map, so the error is thrown here, before there is
            // any object to look at.
            Objects o(c.objects);
            ADD_FAILURE() << c.objects;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// The image path is kept just as written, with its "../", and not resolved against the map's
// folder as the source of an external tile set is. An absent y reads as 0.
TEST(TiledImageLayer, ImagePathAndPosition) {
    auto map = tmx::read(tmx::doc("<imagelayer name=\"sky\" x=\"4\"><image source=\"../sky.png\"/></imagelayer>"));
    auto* layer = static_cast<TiledImageLayer*>(map->layers.at(0).get());
    EXPECT_EQ(layer->type, TiledLayerType::IMAGE);
    EXPECT_EQ(layer->imagePath, "../sky.png");
    EXPECT_EQ(layer->x, 4);
    EXPECT_EQ(layer->y, 0);
}
