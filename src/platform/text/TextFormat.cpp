/*
 * Combines text formats field by field. Both merge and intersect go through eachField, so a field
 * added to the class must be listed there too, or both would silently skip it.
 */
#include "platform/text/TextFormat.h"

namespace platform::text {

TextFormat::TextFormat(std::optional<std::string> font_, std::optional<double> size_, std::optional<uint32_t> color_,
                       std::optional<bool> bold_, std::optional<bool> italic_, std::optional<bool> underline_,
                       std::optional<std::string> url_, std::optional<std::string> target_,
                       std::optional<std::string> align_, std::optional<double> leftMargin_,
                       std::optional<double> rightMargin_, std::optional<double> indent_,
                       std::optional<double> leading_)
    : font(std::move(font_)),
      size(size_),
      color(color_),
      bold(bold_),
      italic(italic_),
      underline(underline_),
      url(std::move(url_)),
      target(std::move(target_)),
      align(std::move(align_)),
      leftMargin(leftMargin_),
      rightMargin(rightMargin_),
      indent(indent_),
      leading(leading_) {}

namespace {

// Applies `fn` to every field of two formats, side by side.
template <class Fn>
void eachField(TextFormat& a, const TextFormat& b, Fn&& fn) {
    fn(a.font, b.font);
    fn(a.size, b.size);
    fn(a.color, b.color);
    fn(a.bold, b.bold);
    fn(a.italic, b.italic);
    fn(a.underline, b.underline);
    fn(a.url, b.url);
    fn(a.target, b.target);
    fn(a.align, b.align);
    fn(a.leftMargin, b.leftMargin);
    fn(a.rightMargin, b.rightMargin);
    fn(a.indent, b.indent);
    fn(a.leading, b.leading);
}

}  // namespace

void TextFormat::merge(const TextFormat& over) {
    // The auto parameters let one lambda serve optionals of strings, numbers and flags alike.
    eachField(*this, over, [](auto& mine, const auto& theirs) {
        // A set value counts even when it is false, 0 or an empty string; only an unset optional
        // is passed over.
        if (theirs) mine = theirs;
    });
}

void TextFormat::intersect(const TextFormat& other) {
    eachField(*this, other, [](auto& mine, const auto& theirs) {
        // Set against unset also differs, so a field once reset stays unset through later calls:
        // sizes 12, 14 and 12 in turn end as unset.
        if (mine != theirs) mine.reset();
    });
}

}  // namespace platform::text
