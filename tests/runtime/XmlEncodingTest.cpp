// XML documents read as UTF-8 text: UTF-8 passed on as it is, UTF-16 of either byte order found by
// its mark or its first character and converted, other encodings refused by name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/XmlEncoding.h"
#include "support/Utf16Text.h"

using runtime::XmlEncoding;
using testsupport::utf16Bytes;

namespace {

// Catches runtime::Error alone, so another exception type fails the test by itself. A document
// that converts without trouble gives "(no error)", which matches none of the expected messages.
std::string errorOf(const std::string& document) {
    std::string converted;
    try {
        XmlEncoding::toUtf8(document, converted);
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(XmlEncoding, ReadsUtf8AndUtf16AsUtf8) {
    // "Flügel" and a character beyond the first 65536, which UTF-16 writes as a surrogate pair.
    const std::u16string text = u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<a n=\"Fl\u00FCgel \U0001F600\"/>";
    // Conversion changes the bytes and not the words: the declaration still says utf-16
    // afterwards. That is why this same text is also used as an input below and has to pass
    // unchanged.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<a n=\"Fl\xC3\xBCgel \xF0\x9F\x98\x80\"/>";
    struct Case {
        const char* what;
        // A std::string keeps the null bytes that UTF-16 puts beside ASCII characters; a C string
        // would end at the first one.
        std::string document;
        std::string expected;
    };
    const Case cases[] = {
        {"UTF-16 LE with its mark", utf16Bytes(text, false), utf8},
        {"UTF-16 BE with its mark", utf16Bytes(text, true), utf8},
        {"UTF-16 LE without a mark", utf16Bytes(text, false, false), utf8},
        {"UTF-16 BE without a mark, starting with a blank", utf16Bytes(u" <a/>", true, false), " <a/>"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<a/>", "<a/>"},
        {"UTF-8 declared in any case", "<?xml version='1.0' encoding = 'Utf-8'?><a/>",
         "<?xml version='1.0' encoding = 'Utf-8'?><a/>"},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a/>"},
        {"a converted file still declaring UTF-16", utf8, utf8},
        {"no declaration", "<a/>", "<a/>"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        // The result may refer to this buffer, so it has to live until the comparison is done.
        std::string converted;
        EXPECT_EQ(XmlEncoding::toUtf8(c.document, converted), c.expected) << c.what;
    }

    // UTF-8 is handed on in place, without a copy.
    const std::string document = "<a>\xC3\xBC</a>";
    std::string converted;
    // Equal data pointers show that the result refers to the document's own bytes, so the document
    // must outlive it.
    EXPECT_EQ(XmlEncoding::toUtf8(document, converted).data(), document.data());
}

TEST(XmlEncoding, RefusesWhatItCannotRead) {
    struct Case {
        std::string document;
        const char* error;
    };
    // The UTF-32 little-endian mark begins with the same FF FE as the UTF-16 one, so the two zero
    // bytes after it have to be looked at before UTF-16 is chosen. Byte offsets include the mark:
    // four characters end at 2 + 4 * 2 = 10, where the odd byte stands, and a lone surrogate after
    // two characters is at 2 + 2 * 2 = 6.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "Unsupported XML encoding: ISO-8859-1"},
        {"<?xml version=\"1.0\" encoding='Shift_JIS' ?><a/>", "Unsupported XML encoding: Shift_JIS"},
        {std::string("\xFF\xFE\0\0<\0\0\0", 8), "Unsupported XML encoding: UTF-32"},
        {std::string("\0\0\0<\0\0\0a", 8), "Unsupported XML encoding: UTF-32"},
        {utf16Bytes(u"<a/>", false) + "x", "Invalid UTF-16 in XML document at byte 10"},
        {utf16Bytes(u"<a\xD800/>", true), "Invalid UTF-16 in XML document at byte 6"},
        {utf16Bytes(u"<a\xDC00/>", false), "Invalid UTF-16 in XML document at byte 6"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.document), c.error);
}
