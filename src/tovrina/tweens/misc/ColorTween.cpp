#include "tovrina/tweens/misc/ColorTween.h"

#include "tovrina/TovObject.h"

namespace tovrina::tweens::misc {

ColorTween* ColorTween::tween(double newDuration, util::TovColor fromColor, util::TovColor toColor,
                              std::shared_ptr<TovObject> target, SpriteApplier apply) {
    color = startColor = fromColor;
    endColor = toColor;
    duration = newDuration;
    sprite = std::move(target);
    _apply = std::move(apply);
    start();
    return this;
}

void ColorTween::update(double elapsed) {
    TovTween::update(elapsed);
    color = util::TovColor::interpolate(startColor, endColor, scale);
    if (sprite && _apply) _apply(sprite.get(), color, color.get_alpha() / 255.0);
}

void ColorTween::destroy() {
    TovTween::destroy();
    sprite = nullptr;
    _apply = nullptr;
}

}  // namespace tovrina::tweens::misc
