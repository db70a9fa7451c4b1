#pragma once
#include <memory>

#include "tovrina/animation/TovBaseAnimation.h"

namespace tovrina::animation {

// The one animation of a sprite drawn from a sheet of rotated copies: the sprite's angle picks the
// copy. It always shows its choice, current animation or not.
class TovPrerotatedAnimation : public TovBaseAnimation {
public:
    static const std::string PREROTATED;  // "prerotated_animation", the name of every instance

    TovPrerotatedAnimation(TovAnimationController* parent, double baked);

    int rotations = 0;  // copies in the sheet: floor(360 / baked + 0.5)
    double baked = 0;   // degrees between neighbouring copies
    double angle = 0;   // write through set_angle

    // Whole degrees in 0..359 pick the nearest copy; an unchanged copy leaves the controller alone.
    double set_angle(double value);
    int set_curIndex(int value) override;
    std::shared_ptr<TovBaseAnimation> clone(TovAnimationController* newParent) override;
};

}  // namespace tovrina::animation
