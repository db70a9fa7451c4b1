// Map documents saved in UTF-16 (either byte order) read as the same text in UTF-8 would; an encoding
// the reader cannot read is refused by name.
#include <gtest/gtest.h>

#include <string>

#include "TmxText.h"
#include "runtime/Error.h"
#include "support/Utf16Text.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;

TEST(TiledXmlEncoding, Utf16MapsReadAsTheirUtf8Text) {
    const std::u16string map =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
        u"<map version=\"1.0\" width=\"4\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">\r\n"
        u" <properties><property name=\"title\" value=\"Br\u00FCcke \U0001F309\"/></properties>\r\n"
        u" <layer name=\"bg\" width=\"2\" height=\"1\"><data encoding=\"csv\">\r\n1,2\r\n</data></layer>\r\n"
        u"</map>\r\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16 BE" : "UTF-16 LE");
        auto read = tmx::read(testsupport::utf16Bytes(map, bigEndian));
        EXPECT_EQ(read->width, 4);
        EXPECT_EQ(read->tileHeight, 16);
        EXPECT_EQ(read->properties->get("title"),
                  "Br\xC3\xBC"
                  "cke \xF0\x9F\x8C\x89");
        auto layer = std::dynamic_pointer_cast<TiledTileLayer>(read->getLayer("bg"));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->get_csvData(), "1,2\r\n");  // its line end kept as written
    }

    try {
        tmx::read("<?xml version=\"1.0\" encoding=\"windows-1252\"?><map/>");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Unsupported XML encoding: windows-1252");
    }
}
