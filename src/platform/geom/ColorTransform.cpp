/*
 * Combines and compares colour transforms made of a multiplier and an offset per channel. The
 * comparisons are exact, with no tolerance for rounding.
 */
#include "platform/geom/ColorTransform.h"

namespace platform::geom {

ColorTransform& ColorTransform::concat(const ColorTransform& inner) {
    // The result applies inner first, then this one. With multiplier 0.5 and offset 10 here, and 2
    // and 20 in inner, the offset becomes 10 + 20 * 0.5 = 20 and the multiplier 1. Offsets come
    // first because they need the multipliers from before the lines below change them.
    redOffset += inner.redOffset * redMultiplier;
    greenOffset += inner.greenOffset * greenMultiplier;
    blueOffset += inner.blueOffset * blueMultiplier;
    alphaOffset += inner.alphaOffset * alphaMultiplier;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
    return *this;
}

bool ColorTransform::isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

bool ColorTransform::equals(const ColorTransform& t) const {
    return redMultiplier == t.redMultiplier && greenMultiplier == t.greenMultiplier &&
           blueMultiplier == t.blueMultiplier && alphaMultiplier == t.alphaMultiplier && redOffset == t.redOffset &&
           greenOffset == t.greenOffset && blueOffset == t.blueOffset && alphaOffset == t.alphaOffset;
}

}  // namespace platform::geom
