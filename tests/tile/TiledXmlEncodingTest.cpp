// Map documents saved in UTF-16 or UTF-32 (either byte order) or in Latin-1 read as the same text in
// UTF-8 would; an encoding the reader cannot read is refused by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TmxText.h"
#include "platform/text/Utf8.h"
#include "runtime/Error.h"
#include "support/Utf16Text.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"

using namespace tovrina::addons::editors::tiled;
using platform::text::Utf8;
using testsupport::utf16Bytes;
using testsupport::utf16Units;
using testsupport::utf32Bytes;

TEST(TiledXmlEncoding, MapsInEveryEncodingReadAsTheirUtf8Text) {
    auto map = [](const std::u32string& encoding, const std::u32string& title) {
        return U"<?xml version=\"1.0\" encoding=\"" + encoding + U"\"?>\r\n" +
               U"<map version=\"1.0\" width=\"4\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">\r\n"
               U" <properties><property name=\"title\" value=\"" +
               title +
               U"\"/></properties>\r\n"
               U" <layer name=\"bg\" width=\"2\" height=\"1\"><data encoding=\"csv\">\r\n1,2\r\n</data></layer>\r\n"
               U"</map>\r\n";
    };
    struct Saved {
        const char* what;
        std::string bytes;
        std::u32string title;
    };
    const std::u32string bridge = U"Br\u00FCcke \U0001F309";
    const Saved saved[] = {
        {"UTF-16 LE", utf16Bytes(utf16Units(map(U"UTF-16", bridge)), false), bridge},
        {"UTF-16 BE", utf16Bytes(utf16Units(map(U"UTF-16", bridge)), true), bridge},
        {"UTF-32 LE", utf32Bytes(map(U"UTF-32", bridge), false), bridge},
        {"UTF-32 BE without a mark", utf32Bytes(map(U"UTF-32", bridge), true, false), bridge},
        {"Latin-1",
         [&] {
             const std::u32string text = map(U"ISO-8859-1", U"Br\u00FCcke");
             return std::string(text.begin(), text.end());
         }(),
         U"Br\u00FCcke"},
    };
    for (const auto& s : saved) {
        SCOPED_TRACE(s.what);
        auto read = tmx::read(s.bytes);
        EXPECT_EQ(read->width, 4);
        EXPECT_EQ(read->tileHeight, 16);
        EXPECT_EQ(read->properties->get("title"), Utf8::encode(s.title));
        auto layer = std::dynamic_pointer_cast<TiledTileLayer>(read->getLayer("bg"));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->get_csvData(), "1,2\r\n");  // its line end kept as written
    }

    EXPECT_EQ(tmx::errorOf("<?xml version=\"1.0\" encoding=\"windows-1252\"?><map/>"),
              "Unsupported XML encoding: windows-1252");
    // The offset of a fault counts in the text as UTF-8 after its byte-order mark.
    const std::string faulty[] = {utf16Bytes(u"<map width=\"\u00FC\"", false), "\xEF\xBB\xBF<map width=\"\xC3\xBC\""};
    for (const auto& text : faulty)
        EXPECT_EQ(tmx::errorOf(text), "TMX document is not well-formed: Error parsing start element tag at offset 14");
}
