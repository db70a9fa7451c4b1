#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovColor.h"

namespace tovrina {
class TovObject;
}

namespace tovrina::tweens::misc {

// Tweens a colour channel by channel and, when given a sprite, hands it the colour and the
// colour's alpha (channel / 255) at every update.
class ColorTween : public TovTween {
public:
    // How the colour reaches the sprite: its colour setter, then its alpha setter.
    using SpriteApplier = std::function<void(TovObject* sprite, util::TovColor color, double alpha)>;

    util::TovColor color;
    util::TovColor startColor;
    util::TovColor endColor;
    std::shared_ptr<TovObject> sprite;

    explicit ColorTween(TweenOptions* options) : TovTween(options) {}

    ColorTween* tween(double duration, util::TovColor fromColor, util::TovColor toColor,
                      std::shared_ptr<TovObject> sprite = nullptr, SpriteApplier apply = nullptr);
    void update(double elapsed) override;
    void destroy() override;

private:
    SpriteApplier _apply;
};

}  // namespace tovrina::tweens::misc

namespace tovrina::tweens {

template <class TSprite>
std::shared_ptr<misc::ColorTween> TovTween::color(std::shared_ptr<TSprite> sprite, std::optional<double> duration,
                                                  int32_t fromColor, int32_t toColor, TweenOptions* options) {
    auto tween = std::make_shared<misc::ColorTween>(options);
    misc::ColorTween::SpriteApplier apply;
    if (sprite) {
        apply = [](TovObject* target, util::TovColor c, double alpha) {
            auto* s = static_cast<TSprite*>(target);
            s->set_color(c);
            s->set_alpha(alpha);
        };
    }
    tween->tween(duration.value_or(1), fromColor, toColor, sprite, std::move(apply));
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens
