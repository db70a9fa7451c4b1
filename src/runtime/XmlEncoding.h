#pragma once
#include <string>
#include <string_view>

namespace runtime {

// How the engine reads an XML document's bytes as text: in UTF-8 or in UTF-16 of either byte order,
// the two encodings every XML reader must know. A byte-order mark decides; without one, UTF-16 shows
// itself by the zero byte beside its first character, and any other text is 8-bit, read as UTF-8
// when its declaration names UTF-8, US-ASCII (a part of UTF-8) or no encoding. An 8-bit text that
// declares UTF-16 is a UTF-16 file converted without its declaration, and reads as UTF-8 too.
class XmlEncoding {
public:
    // The document as UTF-8 text without a byte-order mark: a view of `document` itself when it is
    // already UTF-8 (its bytes passed on unchecked, as the XML parser reads them), else a view of
    // `converted`, which receives the text. Raises "Unsupported XML encoding: <name>" for an encoding
    // it cannot read (UTF-32, or any other name a declaration gives), and "Invalid UTF-16 in XML
    // document at byte <n>" for a lone surrogate or an odd byte at the end.
    static std::string_view toUtf8(std::string_view document, std::string& converted);
};

}  // namespace runtime
