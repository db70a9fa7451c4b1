/*
 * Writes the multipliers or offsets of a caller's ColorTransform and tells whether they differ
 * from neutral, which is 1 for multipliers and 0 for offsets.
 */
#pragma once

#include <cstdint>

#include "platform/geom/ColorTransform.h"

namespace tovrina::util {

// Fill and test a platform ColorTransform. The tests compare exactly; NaN counts as a change.
class TovColorTransformUtil {
public:
    static platform::geom::ColorTransform& setMultipliers(platform::geom::ColorTransform& transform, double red,
                                                          double green, double blue, double alpha);
    static platform::geom::ColorTransform& setOffsets(platform::geom::ColorTransform& transform, int32_t red,
                                                      int32_t green, int32_t blue, int32_t alpha);
    // Leaves alpha out: with an alpha multiplier of 0.5 and the rest 1, this gives false and
    // hasRGBAMultipliers true.
    static bool hasRGBMultipliers(const platform::geom::ColorTransform& transform);
    static bool hasRGBAMultipliers(const platform::geom::ColorTransform& transform);
    static bool hasRGBOffsets(const platform::geom::ColorTransform& transform);
    static bool hasRGBAOffsets(const platform::geom::ColorTransform& transform);
};

}  // namespace tovrina::util
