/*
 * Builds a font asset around a parsed face, copying the asset's name and style from it, and passes
 * that face to the registry under the asset's name.
 */
#include "platform/text/Font.h"

#include "platform/text/FontRegistry.h"

namespace platform::text {

FontPtr Font::fromBytes(std::vector<uint8_t> bytes) {
    auto face = FontFace::load(std::move(bytes));
    if (!face) return nullptr;
    auto font = std::make_shared<Font>();
    font->fontName = face->fullName();
    font->fontStyle = face->isBold() ? (face->isItalic() ? FontStyle::BOLD_ITALIC : FontStyle::BOLD)
                                     : (face->isItalic() ? FontStyle::ITALIC : FontStyle::REGULAR);
    font->fontType = FontType::EMBEDDED;
    font->face_ = std::move(face);
    return font;
}

void Font::registerFont(const FontPtr& font) {
    // A default-constructed Font has no face; fromBytes is what sets one.
    if (!font || !font->face_ || font->fontName.empty()) return;
    FontRegistry::add(font->fontName, font->face_);
}

}  // namespace platform::text
