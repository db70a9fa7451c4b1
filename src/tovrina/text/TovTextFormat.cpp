/*
 * Builds the look of a range around a text format of its own, leaving font and size unset for the
 * text to supply.
 */
#include "tovrina/text/TovTextFormat.h"

namespace tovrina::text {

TovTextFormat::TovTextFormat(std::optional<uint32_t> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                             std::optional<util::TovColor> borderColor_)
    : borderColor(borderColor_.value_or(0)),
      format(std::make_shared<platform::text::TextFormat>(std::nullopt, std::nullopt, fontColor, bold, italic)) {}

}  // namespace tovrina::text
