#pragma once
#include <memory>
#include <optional>

#include "platform/text/TextFormat.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::text {

// How a range of a text looks: colour, bold and italic (font and size stay the text's), and the
// colour the range takes in the border copies.
class TovTextFormat {
public:
    // Each argument that is not given stays unset (the border colour becomes 0, transparent black).
    explicit TovTextFormat(std::optional<uint32_t> fontColor = std::nullopt, std::optional<bool> bold = std::nullopt,
                           std::optional<bool> italic = std::nullopt,
                           std::optional<util::TovColor> borderColor = std::nullopt);

    util::TovColor borderColor = 0;
    std::shared_ptr<platform::text::TextFormat> format;
};

using TovTextFormatPtr = std::shared_ptr<TovTextFormat>;

}  // namespace tovrina::text
