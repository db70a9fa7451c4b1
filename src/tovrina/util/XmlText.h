#pragma once
#include <string_view>

#include <pugixml.hpp>

namespace tovrina::util {

// How every XML document of the engine is read (the atlas descriptions and the maps): the text
// after its byte-order mark up to its first NUL character, as a C string, parsed by pugixml with
// the given options (a fault's offset counts in the text as UTF-8). pugixml tells UTF-16 and
// UTF-32 of either byte order by a byte-order mark or by the first character, '<', and converts
// them to UTF-8. Any other text is 8-bit: UTF-8 after a UTF-8 byte-order mark; else Latin-1 when
// its declaration names ISO-8859-1 or latin1 (the names pugixml reads as Latin-1), else UTF-8. A
// declaration may name those, UTF-8, UTF8, US-ASCII, UTF-16 or UTF-32 (also with LE or BE: a
// file converted to 8 bits that kept its declaration), in any case; any other name raises
// "Unsupported XML encoding: <name>", since pugixml would read that text as UTF-8 without a word.
class XmlText {
public:
    static pugi::xml_parse_result load(pugi::xml_document& document, std::string_view text, unsigned options);
};

}  // namespace tovrina::util
