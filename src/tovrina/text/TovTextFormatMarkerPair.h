#pragma once
#include <memory>
#include <string>

#include "tovrina/text/TovTextFormat.h"

namespace tovrina::text {

// A format and the marker that encloses the text it applies to (TovText::applyMarkup).
class TovTextFormatMarkerPair {
public:
    TovTextFormatMarkerPair(TovTextFormatPtr format_, std::string marker_)
        : format(std::move(format_)), marker(std::move(marker_)) {}

    TovTextFormatPtr format;
    std::string marker;
};

}  // namespace tovrina::text
