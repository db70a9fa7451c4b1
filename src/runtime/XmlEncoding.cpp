/*
 * Turns an XML document's bytes into UTF-8 text or raises an Error. toUtf8 judges the leading
 * bytes first: UTF-32 is refused, a UTF-8 mark is cut off, and UTF-16 goes through fromUtf16,
 * which builds the caller's string one character at a time with appendUtf8. Text that remains is
 * 8-bit, and only then is the encoding named in its declaration compared with the accepted names.
 * The returned view points into the input or the caller's string, so that storage must outlive it.
 */
#include "runtime/XmlEncoding.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/Blanks.h"
#include "runtime/Error.h"

namespace runtime {

namespace {

// Plain char may be signed, so without the cast 0xFE could read as -2 and match no mark.
uint8_t byteAt(std::string_view text, size_t i) { return static_cast<uint8_t>(text[i]); }

bool startsWith(std::string_view text, std::initializer_list<uint8_t> bytes) {
    if (text.size() < bytes.size()) return false;
    size_t i = 0;
    for (uint8_t b : bytes)
        if (byteAt(text, i++) != b) return false;
    return true;
}

// Ignores ASCII case in `a` only, so `b` must be given in upper case.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The value of the declaration's "encoding", or an empty view when there is none.
std::string_view declaredEncoding(std::string_view text) {
    // The blank after "<?xml" keeps "<?xml-stylesheet" from passing as a declaration.
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !isBlank(text[5])) return {};
    // Without "?>" the length is huge, and substr cuts it to the rest of the text.
    std::string_view declaration = text.substr(5, text.find("?>") - 5);
    size_t i = declaration.find("encoding");
    if (i == std::string_view::npos) return {};
    i += 8;
    while (i < declaration.size() && isBlank(declaration[i])) ++i;
    if (i >= declaration.size() || declaration[i] != '=') return {};
    ++i;
    while (i < declaration.size() && isBlank(declaration[i])) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
    size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos) return {};
    return declaration.substr(i + 1, close - i - 1);
}

// `c` must not exceed 0x10FFFF. For example, 0x20AC takes three bytes: E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

[[noreturn]] void invalidUtf16(size_t at) {
    throw Error("Invalid UTF-16 in XML document at byte " + std::to_string(at));
}

// UTF-16 from byte `from` on (after its byte-order mark, if any).
std::string_view fromUtf16(std::string_view document, size_t from, bool bigEndian, std::string& out) {
    auto unitAt = [&](size_t i) -> uint32_t {
        uint32_t first = byteAt(document, i), second = byteAt(document, i + 1);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    out.clear();
    out.reserve((document.size() - from) / 2);
    size_t i = from;
    for (; i + 1 < document.size(); i += 2) {
        uint32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) invalidUtf16(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A pair cut off by the end gives 0, which fails the range test below.
            uint32_t low = i + 3 < document.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) invalidUtf16(i);
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, unit);
    }
    // The loop stops one byte short when the length is odd.
    if (i < document.size()) invalidUtf16(i);
    return out;
}

}  // namespace

std::string_view XmlEncoding::toUtf8(std::string_view document, std::string& converted) {
    // Tested before UTF-16, because FF FE 00 00 also begins with the UTF-16 mark FF FE.
    if (startsWith(document, {0x00, 0x00, 0xFE, 0xFF}) || startsWith(document, {0xFF, 0xFE, 0x00, 0x00}))
        throw Error("Unsupported XML encoding: UTF-32");
    if (startsWith(document, {0xEF, 0xBB, 0xBF})) document.remove_prefix(3);
    else if (startsWith(document, {0xFE, 0xFF})) return fromUtf16(document, 2, true, converted);
    else if (startsWith(document, {0xFF, 0xFE})) return fromUtf16(document, 2, false, converted);
    else if (document.size() >= 2) {
        // Without a mark: the first character, '<' or a blank, shows its zero bytes.
        auto zero = [&](size_t i) { return i < document.size() && byteAt(document, i) == 0; };
        // '<' in UTF-32 is 00 00 00 3C or 3C 00 00 00; the second would otherwise pass for UTF-16
        // below.
        if (document.size() >= 4 && zero(1) && zero(2) && zero(0) != zero(3))
            throw Error("Unsupported XML encoding: UTF-32");
        // 00 3C is big-endian, 3C 00 little-endian.
        if (zero(0) != zero(1)) return fromUtf16(document, 0, zero(0), converted);
    }
    // A UTF-8 mark does not skip this check: a marked text that declares another encoding is still
    // refused.
    std::string_view declared = declaredEncoding(document);
    if (declared.empty() || sameLetters(declared, "UTF-8") || sameLetters(declared, "US-ASCII") ||
        sameLetters(declared, "UTF-16") || sameLetters(declared, "UTF-16LE") || sameLetters(declared, "UTF-16BE"))
        return document;
    throw Error("Unsupported XML encoding: " + std::string(declared));
}

}  // namespace runtime
