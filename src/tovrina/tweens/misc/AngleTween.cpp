/*
 * Sweeps an angle in step with `scale`, keeping it unwrapped in the tween and wrapping it only for
 * the sprite.
 */
#include "tovrina/tweens/misc/AngleTween.h"

#include <cmath>

#include "tovrina/TovSprite.h"

namespace tovrina::tweens::misc {

AngleTween* AngleTween::tween(double fromAngle, double toAngle, double newDuration, std::shared_ptr<TovSprite> target) {
    angle = _start = fromAngle;
    _range = toAngle - fromAngle;
    duration = newDuration;
    sprite = std::move(target);
    if (sprite) sprite->set_angle(std::fmod(fromAngle, 360));
    start();
    return this;
}

void AngleTween::update(double elapsed) {
    TovTween::update(elapsed);
    angle = _start + _range * scale;
    // From 300 to 420 at scale 0.5, angle is 360 and the sprite gets 0; fmod keeps the sign, so
    // -450 becomes -90.
    if (sprite) sprite->set_angle(std::fmod(angle, 360));
}

void AngleTween::destroy() {
    TovTween::destroy();
    sprite = nullptr;
}

}  // namespace tovrina::tweens::misc
