#pragma once

#include <optional>
#include <string>

#include "runtime/Value.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovArrayUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::util::helpers {

// A start/end pair with a free `active` flag for its owner.
template <class T>
class TovRange {
public:
    T start;
    T end;
    bool active = false;

    // Without an end (or a null one) the range is the single value start.
    explicit TovRange(T start_, std::optional<T> end_ = std::nullopt) : start(start_), end(end_ ? *end_ : start_) {}

    TovRange& set(T start_, std::optional<T> end_ = std::nullopt) {
        start = start_;
        end = end_ ? *end_ : start_;
        return *this;
    }

    // Values compare as the platform compares any two values (numbers by value, objects by identity).
    bool equals(const TovRange& other) const {
        return TovArrayUtil::valuesEqual(start, other.start) && TovArrayUtil::valuesEqual(end, other.end);
    }

    std::string toString() const {
        return TovStringUtil::getDebugString(
            {LabelValuePair::weak("start", runtime::Value(start)), LabelValuePair::weak("end", runtime::Value(end))});
    }
};

}  // namespace tovrina::util::helpers
