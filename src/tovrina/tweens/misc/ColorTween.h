#pragma once
#include <memory>

#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovColor.h"

namespace tovrina {
class TovSprite;
}

namespace tovrina::tweens::misc {

// Tweens a colour channel by channel and, when given a sprite, hands it the colour (its colour
// setter) and the colour's alpha, channel / 255 (its alpha setter), at every update.
class ColorTween : public TovTween {
public:
    util::TovColor color;
    util::TovColor startColor;
    util::TovColor endColor;
    std::shared_ptr<TovSprite> sprite;

    explicit ColorTween(TweenOptions* options) : TovTween(options) {}

    ColorTween* tween(double duration, util::TovColor fromColor, util::TovColor toColor,
                      std::shared_ptr<TovSprite> sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace tovrina::tweens::misc
