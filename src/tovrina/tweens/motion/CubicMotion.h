#pragma once

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object along a cubic curve with two control points, a and b.
class CubicMotion : public Motion {
public:
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;

    explicit CubicMotion(TweenOptions* options) : Motion(options) {}

    CubicMotion* setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                           double toY, double duration);
    void update(double elapsed) override;
};

}  // namespace tovrina::tweens::motion
