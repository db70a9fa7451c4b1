/*
 * Stores an animation's frame index and passes it to the controller only while that controller's
 * current animation is this very object; otherwise just the field changes.
 */
#include "tovrina/animation/TovBaseAnimation.h"

#include "tovrina/animation/TovAnimationController.h"

namespace tovrina::animation {

TovBaseAnimation::TovBaseAnimation(TovAnimationController* parent, std::optional<std::string> name)
    : parent(parent), name(std::move(name)) {}

int TovBaseAnimation::set_curIndex(int value) {
    curIndex = value;
    if (parent && parent->_curAnim.get() == this) parent->set_frameIndex(value);
    return value;
}

void TovBaseAnimation::destroy() {
    parent = nullptr;
    name.reset();
}

}  // namespace tovrina::animation
