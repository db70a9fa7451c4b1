#pragma once
#include <memory>

#include "tovrina/TovSprite.h"
#include "tovrina/group/TovTypedGroup.h"

namespace tovrina::tweens {
class TovTween;
}

namespace tessik::ombrel {

class Light;

// A darkness overlay: a screen-sized sprite fixed to the screen and drawn over what was drawn
// before it with multiply blending. Every step it refills its image with `darkness_color` and stamps
// each of its lights into it, so the scene stays visible only inside the lights' discs. All lights
// breathe together: `growth` swings between +0.1 and -0.1, 2 seconds each way, for as long as the
// overlay lives.
class QSpotLight : public tovrina::TovSprite {
public:
    std::shared_ptr<tovrina::group::TovTypedGroup<Light>> lights;
    tovrina::util::TovColor darkness_color = static_cast<int32_t>(0xD0000010u);
    double growth = 0;

    static std::shared_ptr<QSpotLight> create(
        tovrina::util::TovColor darkness_color = static_cast<int32_t>(0xD0000010u));

    std::shared_ptr<Light> add_light_target(std::shared_ptr<tovrina::TovObject> target, int radius);
    // A light for every member of the group, in member order; members that are not objects get a
    // light without a target, which fades away.
    void add_light_targets(tovrina::group::TovTypedGroup<tovrina::TovBasic>& targets, int radius);
    // Adds the overlay, then its lights, to the state (or group): drawn over everything added before.
    void add_to_state(tovrina::group::TovTypedGroup<tovrina::TovBasic>& state);
    void removeLight(Light& light);
    void enGrown(tovrina::tweens::TovTween* tween);
    void enShrink(tovrina::tweens::TovTween* tween);

    void update(double elapsed) override;
    bool set_visible(bool value) override;
    void destroy() override;

protected:
    QSpotLight() = default;

private:
    void pulse(double to, void (QSpotLight::*next)(tovrina::tweens::TovTween*));
};

}  // namespace tessik::ombrel
