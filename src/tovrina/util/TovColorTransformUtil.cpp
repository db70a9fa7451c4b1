#include "tovrina/util/TovColorTransformUtil.h"

namespace tovrina::util {

using platform::geom::ColorTransform;

namespace {

using Field = double ColorTransform::*;
// Red, green, blue and alpha, in the order the operations write and test them.
constexpr Field kMultipliers[] = {&ColorTransform::redMultiplier, &ColorTransform::greenMultiplier,
                                  &ColorTransform::blueMultiplier, &ColorTransform::alphaMultiplier};
constexpr Field kOffsets[] = {&ColorTransform::redOffset, &ColorTransform::greenOffset, &ColorTransform::blueOffset,
                              &ColorTransform::alphaOffset};

ColorTransform& setFour(ColorTransform& t, const Field (&fields)[4], double red, double green, double blue,
                        double alpha) {
    const double values[] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i) t.*fields[i] = values[i];
    return t;
}

// Whether any of the first `count` fields differs from `neutral`, stopping at the first that does.
// Written as `!(v == neutral)` so that NaN counts as a change.
bool anyDiffers(const ColorTransform& t, const Field (&fields)[4], int count, double neutral) {
    for (int i = 0; i < count; ++i) {
        if (!(t.*fields[i] == neutral)) return true;
    }
    return false;
}

}  // namespace

ColorTransform& TovColorTransformUtil::setMultipliers(ColorTransform& t, double red, double green, double blue,
                                                      double alpha) {
    return setFour(t, kMultipliers, red, green, blue, alpha);
}

ColorTransform& TovColorTransformUtil::setOffsets(ColorTransform& t, int32_t red, int32_t green, int32_t blue,
                                                  int32_t alpha) {
    return setFour(t, kOffsets, red, green, blue, alpha);
}

bool TovColorTransformUtil::hasRGBMultipliers(const ColorTransform& t) { return anyDiffers(t, kMultipliers, 3, 1); }

bool TovColorTransformUtil::hasRGBAMultipliers(const ColorTransform& t) { return anyDiffers(t, kMultipliers, 4, 1); }

bool TovColorTransformUtil::hasRGBOffsets(const ColorTransform& t) { return anyDiffers(t, kOffsets, 3, 0); }

bool TovColorTransformUtil::hasRGBAOffsets(const ColorTransform& t) { return anyDiffers(t, kOffsets, 4, 0); }

}  // namespace tovrina::util
