#pragma once
#include <memory>

namespace platform::filters {

// An opaque filter. Display objects store filter lists; the compositor does not apply them, since
// nothing in the program sets one.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const { return std::make_shared<BitmapFilter>(*this); }
};

}  // namespace platform::filters
