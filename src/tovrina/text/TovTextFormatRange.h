#pragma once
#include <memory>

#include "tovrina/text/TovTextFormat.h"
#include "tovrina/util/helpers/TovRange.h"

namespace tovrina::text {

// A format over the characters [range.start, range.end); -1 stands for a bound that was not given.
class TovTextFormatRange {
public:
    TovTextFormatRange(TovTextFormatPtr format_, int start, int end) : range(start, end), format(std::move(format_)) {}

    util::helpers::TovRange<int> range;
    TovTextFormatPtr format;
};

}  // namespace tovrina::text
