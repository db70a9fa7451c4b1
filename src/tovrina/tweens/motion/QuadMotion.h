#pragma once

#include "tovrina/tweens/motion/Motion.h"

namespace tovrina::tweens::motion {

// Moves an object along a quadratic curve with one control point.
class QuadMotion : public Motion {
public:
    // The length when known; -1 means it is measured at each read from the current point.
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;

    explicit QuadMotion(TweenOptions* options) : Motion(options) {}

    QuadMotion* setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                          double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;
    // The length of the curve from the current point through the control point to the end point.
    double get_distance();

    // Arc length of the quadratic curve from start through control to end, in closed form. The
    // form has no value on a straight course (control halfway between the ends, or on the line
    // through them, or nearly so): there the length is measured along the line, including a run
    // that turns back.
    static double curveLength(double startX, double startY, double controlX, double controlY, double endX, double endY);
};

}  // namespace tovrina::tweens::motion
