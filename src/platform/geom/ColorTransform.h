#pragma once

namespace platform::geom {

// Per-channel colour change: channel' = channel × multiplier + offset (offsets in 0..255 units),
// the result clamped to 0..255 by whoever applies it. A plain value type.
class ColorTransform {
public:
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // this := this applied after `inner` (inner first), the order a parent's transform takes over a
    // child's when display objects nest.
    ColorTransform& concat(const ColorTransform& inner);
    bool isIdentity() const;
    bool equals(const ColorTransform& t) const;
};

}  // namespace platform::geom
