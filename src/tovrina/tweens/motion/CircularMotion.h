#pragma once

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object once round a circle. The start angle is given in degrees anticlockwise on
// screen from the positive x axis; `angle` is the current angle in radians.
class CircularMotion : public Motion {
public:
    double angle = 0;
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    // The signed sweep: a full turn, +2 pi clockwise on screen, -2 pi anticlockwise.
    double _angleFinish = 0;

    explicit CircularMotion(TweenOptions* options) : Motion(options) {}

    CircularMotion* setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                              double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;
    double get_circumference() const;

private:
    void pointAtAngle();
};

}  // namespace tovrina::tweens::motion
