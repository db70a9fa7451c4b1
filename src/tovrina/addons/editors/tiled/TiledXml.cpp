/*
 * Parses Tiled XML with pugixml and converts attributes and text to numbers, colours and strings.
 * A missing required attribute or element raises an error that names its node, while text without
 * a leading integer reads as 0. The readers that take a fallback use it only when the attribute is
 * absent.
 */
#include "tovrina/addons/editors/tiled/TiledXml.h"

#include "runtime/Blanks.h"
#include "runtime/Error.h"
#include "runtime/TextReading.h"
#include "tovrina/util/XmlText.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::addons::editors::tiled {

namespace {

// Whitespace-only text between the parts of a data element does not count as content.
bool isBlankText(pugi::xml_node n) {
    // Only plain text can be blank here; a CDATA section counts as content even when it holds
    // nothing but spaces.
    if (n.type() != pugi::node_pcdata) return false;
    for (const char* p = n.value(); *p; ++p) {
        if (!runtime::isBlank(*p)) return false;
    }
    return true;
}

bool isText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

}  // namespace

XmlElement TiledXml::parse(const std::string& text) {
    auto document = std::make_shared<pugi::xml_document>();
    // Whitespace-only text is kept so that the text-content rule sees it; line ends stay as written.
    unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result result = util::XmlText::load(*document, text, options);
    // A text without any element (empty, or blanks and comments only) is an empty document: the
    // reader then names the element it misses ("Document is missing element map").
    if (!result && result.status != pugi::status_no_document_element) {
        throw runtime::Error(std::string("TMX document is not well-formed: ") + result.description() + " at offset " +
                             std::to_string(result.offset));
    }
    // Taken before the move below empties the pointer. The document travels with its root because
    // pugi nodes dangle once their document is freed.
    pugi::xml_node root = *document;
    return {std::move(document), root};
}

std::string TiledXml::nameOf(pugi::xml_node node) {
    // A document node has no name of its own in pugixml, so error messages would otherwise start
    // with nothing.
    return node.type() == pugi::node_document ? "Document" : node.name();
}

// Tests presence, not content: an attribute with empty text counts as there, and get returns that
// empty text without an error.
bool TiledXml::has(pugi::xml_node node, const char* attribute) { return static_cast<bool>(node.attribute(attribute)); }

std::string TiledXml::get(pugi::xml_node node, const char* attribute) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) throw runtime::Error(nameOf(node) + " is missing attribute " + attribute);
    return a.value();
}

pugi::xml_node TiledXml::child(pugi::xml_node node, const char* name) {
    pugi::xml_node c = node.child(name);
    if (!c) throw runtime::Error(nameOf(node) + " is missing element " + name);
    return c;
}

int32_t TiledXml::toInt(std::string_view text) {
    return runtime::saturateInt32(runtime::parseLeadingInteger(text).value_or(0));
}

// Kept apart from toInt because flip flags use the top bits: 2147483649 is tile 1 with the
// horizontal flag, a number too large for a signed 32-bit integer.
int32_t TiledXml::toGid(std::string_view text) {
    return runtime::saturateBits32(runtime::parseLeadingInteger(text).value_or(0));
}

double TiledXml::toFloat(const std::string& text) { return runtime::parseLeadingFloat(text); }

int32_t TiledXml::toColor(const std::string& text) {
    auto color = util::TovColor::fromString(text);
    // Text that is no colour gives 0, which a caller cannot tell from a colour whose value is 0.
    return color ? static_cast<int32_t>(*color) : 0;
}

int32_t TiledXml::intOr(pugi::xml_node node, const char* attribute, int32_t fallback) {
    pugi::xml_attribute a = node.attribute(attribute);
    // An attribute that is present but unreadable gives 0, not the fallback.
    return a ? toInt(a.value()) : fallback;
}

double TiledXml::floatOr(pugi::xml_node node, const char* attribute, double fallback) {
    pugi::xml_attribute a = node.attribute(attribute);
    return a ? toFloat(a.value()) : fallback;
}

std::string TiledXml::textOr(pugi::xml_node node, const char* attribute, const std::string& fallback) {
    pugi::xml_attribute a = node.attribute(attribute);
    return a ? std::string(a.value()) : fallback;
}

// Required means present: unreadable text still gives 0, so callers check the range themselves.
int32_t TiledXml::requiredInt(pugi::xml_node node, const char* attribute) { return toInt(get(node, attribute)); }

double TiledXml::requiredFloat(pugi::xml_node node, const char* attribute) { return toFloat(get(node, attribute)); }

std::string TiledXml::innerData(pugi::xml_node node) {
    pugi::xml_node first = node.first_child();
    if (!first) throw runtime::Error(nameOf(node) + " does not have data");
    pugi::xml_node second = first.next_sibling();
    if (!second) {
        // A lone text or CDATA node is returned as it stands, surrounding blanks included; a lone
        // child element is refused.
        if (!isText(first)) throw runtime::Error(nameOf(node) + " does not have data");
        return first.value();
    }
    // A character-data section with white space around it: [blank] CDATA [blank].
    pugi::xml_node cdata = first.type() == pugi::node_cdata ? first : second;
    // If the first node is not CDATA, the second is the candidate and the first must be blank. A
    // line break before the section passes, but "abc" before it fails.
    bool shaped = cdata.type() == pugi::node_cdata && (cdata == first || isBlankText(first));
    pugi::xml_node after = cdata.next_sibling();
    // At most one blank text may follow, so a second CDATA section or a child element is refused
    // rather than silently dropped.
    if (shaped && after) shaped = isBlankText(after) && !after.next_sibling();
    if (!shaped) throw runtime::Error(nameOf(node) + " does not only have data");
    return cdata.value();
}

}  // namespace tovrina::addons::editors::tiled
