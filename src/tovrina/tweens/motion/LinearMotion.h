#pragma once

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object along a straight line.
class LinearMotion : public Motion {
public:
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    // Length of the line, -1 until first computed.
    double _distance = -1;

    explicit LinearMotion(TweenOptions* options) : Motion(options) {}

    LinearMotion* setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                            bool useDuration = true);
    void update(double elapsed) override;
    double get_distance();
};

}  // namespace tovrina::tweens::motion
