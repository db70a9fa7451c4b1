#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::text {

// How a run of text looks. Every field is either set or unset; an unset field leaves whatever was
// there when the format is applied (TextField::setTextFormat) or merged (merge).
// `size` is in pixels; `color` is 0xRRGGBB; `align` is one of TextFormatAlign's words.
// Margins, indent, underline, url and target are kept but not drawn.
class TextFormat {
public:
    TextFormat(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> url = std::nullopt, std::optional<std::string> target = std::nullopt,
               std::optional<std::string> align = std::nullopt, std::optional<double> leftMargin = std::nullopt,
               std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
               std::optional<double> leading = std::nullopt);

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<std::string> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;

    // Every field set in `over` replaces this one's.
    void merge(const TextFormat& over);
    // Unsets every field whose value differs from `other`'s (what a range of mixed formats reports).
    void intersect(const TextFormat& other);
    bool operator==(const TextFormat& other) const = default;
};

using TextFormatPtr = std::shared_ptr<TextFormat>;

}  // namespace platform::text
