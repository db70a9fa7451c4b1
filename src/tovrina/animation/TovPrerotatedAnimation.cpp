/*
 * Turns an angle into the index of a rotated copy and hands that index to the controller, which
 * shows it.
 */
#include "tovrina/animation/TovPrerotatedAnimation.h"

#include <cmath>

#include "runtime/Numbers.h"
#include "tovrina/animation/TovAnimationController.h"

namespace tovrina::animation {

const std::string TovPrerotatedAnimation::PREROTATED = "prerotated_animation";

TovPrerotatedAnimation::TovPrerotatedAnimation(TovAnimationController* parent, double baked)
    : TovBaseAnimation(parent, PREROTATED), rotations(runtime::roundInt(360 / baked)), baked(baked) {}

double TovPrerotatedAnimation::set_angle(double value) {
    int old = curIndex;
    // Floors towards minus infinity, so -10.5 becomes -11 and the loop lifts it to 349.
    int a = runtime::floorInt(std::fmod(value, 360.0));
    while (a < 0) a += 360;
    // The modulo wraps the last half step to copy 0: with baked 45 and 8 rotations, 350 gives
    // floor(8.28) = 8, then 0.
    int index = runtime::modInt32(runtime::floorInt(a / baked + 0.5), rotations);
    if (index != old) set_curIndex(index);
    angle = value;
    return value;
}

int TovPrerotatedAnimation::set_curIndex(int value) {
    curIndex = value;
    if (parent) parent->set_frameIndex(value);
    return value;
}

std::shared_ptr<TovBaseAnimation> TovPrerotatedAnimation::clone(TovAnimationController* newParent) {
    return std::make_shared<TovPrerotatedAnimation>(newParent, baked);
}

}  // namespace tovrina::animation
