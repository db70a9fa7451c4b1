/*
 * Blends two fixed end colours by the eased progress, so each update is computed afresh and
 * rounding does not build up.
 */
#include "tovrina/tweens/misc/ColorTween.h"

#include "tovrina/TovSprite.h"

namespace tovrina::tweens {

std::shared_ptr<misc::ColorTween> TovTween::color(std::shared_ptr<TovSprite> sprite, std::optional<double> duration,
                                                  int32_t fromColor, int32_t toColor, TweenOptions* options) {
    auto tween = std::make_shared<misc::ColorTween>(options);
    tween->tween(duration.value_or(1), fromColor, toColor, std::move(sprite));
    // The tween was already started by its own tween method, so it is added without the start
    // flag, which would start it twice.
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens

namespace tovrina::tweens::misc {

ColorTween* ColorTween::tween(double newDuration, util::TovColor fromColor, util::TovColor toColor,
                              std::shared_ptr<TovSprite> target) {
    color = startColor = fromColor;
    endColor = toColor;
    duration = newDuration;
    sprite = std::move(target);
    start();
    return this;
}

void ColorTween::update(double elapsed) {
    TovTween::update(elapsed);
    color = util::TovColor::interpolate(startColor, endColor, scale);
    if (sprite) {
        sprite->set_color(color);
        // The channel range 0 to 255 becomes 0 to 1: an alpha of 51 gives 0.2.
        sprite->set_alpha(color.get_alpha() / 255.0);
    }
}

void ColorTween::destroy() {
    TovTween::destroy();
    sprite = nullptr;
}

}  // namespace tovrina::tweens::misc
