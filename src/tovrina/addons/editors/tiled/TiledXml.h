#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tovrina::addons::editors::tiled {

// An element of a parsed map document together with the document that holds it, so that whoever
// keeps an element (a tile layer its data, an object its element) keeps the document alive.
struct XmlElement {
    std::shared_ptr<const pugi::xml_document> document;
    pugi::xml_node node;

    explicit operator bool() const { return static_cast<bool>(node); }
    XmlElement child(pugi::xml_node n) const { return {document, n}; }
};

// How the map reader reads its documents: the parse itself, required attributes and children with
// their error texts, and the number, colour and text-content rules every reader class shares.
class TiledXml {
public:
    // Parses text as an XML document in any encoding util::XmlText reads (UTF-8, UTF-16, UTF-32,
    // Latin-1; another declared encoding raises "Unsupported XML encoding: <name>"); a text that is
    // not well-formed raises an error naming the fault and its byte offset in the text as UTF-8
    // (after its byte-order mark), and a text without any element gives an empty document. Line
    // ends are kept as written (the data readers see CR LF).
    static XmlElement parse(const std::string& text);

    // The element's name in error texts: a document is "Document".
    static std::string nameOf(pugi::xml_node node);
    static bool has(pugi::xml_node node, const char* attribute);
    // A required attribute: "<element> is missing attribute <name>" when absent.
    static std::string get(pugi::xml_node node, const char* attribute);
    // The first child element of that name: "<element> is missing element <name>" when absent.
    static pugi::xml_node child(pugi::xml_node node, const char* name);

    // Integers: leading white space and a sign allowed, decimal, or hexadecimal after "0x"; the
    // rest of the text ignored; saturated at the 32-bit limits; 0 when there are no digits.
    static int32_t toInt(std::string_view text);
    // Global tile ids: the same, but values up to 4294967295 keep all 32 bits.
    static int32_t toGid(std::string_view text);
    // Reals: the leading decimal number (sign, digits, fraction, exponent); NaN when there is none.
    static double toFloat(const std::string& text);
    // Colours as TovColor.fromString reads them; 0 when the text gives no colour.
    static int32_t toColor(const std::string& text);

    // The attribute read by a rule above when present, else the default.
    static int32_t intOr(pugi::xml_node node, const char* attribute, int32_t fallback);
    static double floatOr(pugi::xml_node node, const char* attribute, double fallback);
    static std::string textOr(pugi::xml_node node, const char* attribute, const std::string& fallback);
    // Required attributes read by a rule above.
    static int32_t requiredInt(pugi::xml_node node, const char* attribute);
    static double requiredFloat(pugi::xml_node node, const char* attribute);

    // The element's text content: its only child when that is text or a character-data section, or
    // a character-data section with nothing but white-space text before or after it.
    // "<element> does not have data" / "<element> does not only have data" otherwise.
    static std::string innerData(pugi::xml_node node);
};

}  // namespace tovrina::addons::editors::tiled
