#pragma once
#include <memory>

#include "tovrina/tweens/TovTween.h"

namespace tovrina {
class TovSprite;
}

namespace tovrina::tweens::misc {

// Tweens an angle and, when given a sprite, applies it wrapped to (-360, 360) with the sign of the
// angle.
class AngleTween : public TovTween {
public:
    double angle = 0;
    std::shared_ptr<TovSprite> sprite;
    double _start = 0;
    double _range = 0;

    explicit AngleTween(TweenOptions* options) : TovTween(options) {}

    AngleTween* tween(double fromAngle, double toAngle, double duration, std::shared_ptr<TovSprite> sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace tovrina::tweens::misc
