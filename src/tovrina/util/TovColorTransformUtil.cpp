#include "tovrina/util/TovColorTransformUtil.h"

namespace tovrina::util {

using platform::geom::ColorTransform;

ColorTransform& TovColorTransformUtil::setMultipliers(ColorTransform& t, double red, double green, double blue,
                                                      double alpha) {
    t.redMultiplier = red;
    t.greenMultiplier = green;
    t.blueMultiplier = blue;
    t.alphaMultiplier = alpha;
    return t;
}

ColorTransform& TovColorTransformUtil::setOffsets(ColorTransform& t, int32_t red, int32_t green, int32_t blue,
                                                  int32_t alpha) {
    t.redOffset = red;
    t.greenOffset = green;
    t.blueOffset = blue;
    t.alphaOffset = alpha;
    return t;
}

// Written as `!(v == 1)` so that NaN counts as a change.
bool TovColorTransformUtil::hasRGBMultipliers(const ColorTransform& t) {
    return !(t.redMultiplier == 1) || !(t.greenMultiplier == 1) || !(t.blueMultiplier == 1);
}

bool TovColorTransformUtil::hasRGBAMultipliers(const ColorTransform& t) {
    return hasRGBMultipliers(t) || !(t.alphaMultiplier == 1);
}

bool TovColorTransformUtil::hasRGBOffsets(const ColorTransform& t) {
    return !(t.redOffset == 0) || !(t.greenOffset == 0) || !(t.blueOffset == 0);
}

bool TovColorTransformUtil::hasRGBAOffsets(const ColorTransform& t) {
    return hasRGBOffsets(t) || !(t.alphaOffset == 0);
}

}  // namespace tovrina::util
