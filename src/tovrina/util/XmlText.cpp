#include "tovrina/util/XmlText.h"

#include <algorithm>
#include <string>

#include "runtime/Blanks.h"
#include "runtime/Error.h"

namespace tovrina::util {

namespace {

// The encoding pugixml finds for a text. It reads the first four bytes: a byte-order mark, or '<'
// written in UTF-16 or UTF-32; anything else is 8-bit (its declaration is read by eightBitEncoding).
pugi::xml_encoding detectedEncoding(std::string_view text) {
    pugi::xml_document probe;
    return probe.load_buffer(text.data(), std::min<size_t>(text.size(), 4), pugi::parse_minimal, pugi::encoding_auto)
        .encoding;
}

// The byte-order mark of an encoding pugixml finds: U+FEFF as its first code unit.
std::string_view markOf(pugi::xml_encoding encoding) {
    using namespace std::string_view_literals;
    switch (encoding) {
        case pugi::encoding_utf16_le: return "\xFF\xFE"sv;
        case pugi::encoding_utf16_be: return "\xFE\xFF"sv;
        case pugi::encoding_utf32_le: return "\xFF\xFE\0\0"sv;
        case pugi::encoding_utf32_be: return "\0\0\xFE\xFF"sv;
        default: return "\xEF\xBB\xBF"sv;
    }
}

// The bytes of one code unit in that encoding.
size_t unitBytes(pugi::xml_encoding encoding) {
    switch (encoding) {
        case pugi::encoding_utf16_le:
        case pugi::encoding_utf16_be:
        case pugi::encoding_utf16: return 2;
        case pugi::encoding_utf32_le:
        case pugi::encoding_utf32_be:
        case pugi::encoding_utf32: return 4;
        default: return 1;
    }
}

// The text before its first NUL character: the first code unit of zero bytes only.
std::string_view beforeNul(std::string_view text, size_t unit) {
    if (unit == 1) return text.substr(0, text.find('\0'));
    for (size_t i = 0; i + unit <= text.size(); i += unit) {
        bool zero = true;
        for (size_t k = 0; k < unit && zero; ++k) zero = text[i + k] == '\0';
        if (zero) return text.substr(0, i);
    }
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// The value of "encoding" in a declaration at the very start of the text, or an empty view.
std::string_view declaredEncoding(std::string_view text) {
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !runtime::isBlank(text[5])) return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t i = declaration.find("encoding", 6);
    if (i == std::string_view::npos) return {};
    auto skipBlanks = [&] {
        while (i < declaration.size() && runtime::isBlank(declaration[i])) ++i;
    };
    i += 8;
    skipBlanks();
    if (i >= declaration.size() || declaration[i] != '=') return {};
    ++i;
    skipBlanks();
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
    const size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos) return {};
    return declaration.substr(i + 1, close - i - 1);
}

// How an 8-bit text is converted: as UTF-8 after a UTF-8 byte-order mark, else by the name its
// declaration gives.
pugi::xml_encoding eightBitEncoding(std::string_view text, bool marked) {
    const std::string_view name = declaredEncoding(text);
    if (name.empty()) return pugi::encoding_utf8;
    // The names pugixml itself reads as Latin-1.
    for (std::string_view latin1 : {"ISO-8859-1", "latin1"})
        if (sameLetters(name, latin1)) return marked ? pugi::encoding_utf8 : pugi::encoding_latin1;
    // UTF-8 and its ASCII part; a UTF-16 or UTF-32 file converted to 8 bits keeps its declaration.
    for (std::string_view utf8 :
         {"UTF-8", "UTF8", "US-ASCII", "UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32LE", "UTF-32BE"})
        if (sameLetters(name, utf8)) return pugi::encoding_utf8;
    throw runtime::Error("Unsupported XML encoding: " + std::string(name));
}

}  // namespace

pugi::xml_parse_result XmlText::load(pugi::xml_document& document, std::string_view text, unsigned options) {
    const pugi::xml_encoding found = detectedEncoding(text);
    const size_t unit = unitBytes(found);
    // The mark is dropped here: pugixml keeps one as a character when it is told the encoding.
    const bool marked = text.substr(0, markOf(found).size()) == markOf(found);
    if (marked) text.remove_prefix(markOf(found).size());
    text = beforeNul(text, unit);
    const pugi::xml_encoding encoding = unit == 1 ? eightBitEncoding(text, marked) : found;
    return document.load_buffer(text.data(), text.size(), options, encoding);
}

}  // namespace tovrina::util
